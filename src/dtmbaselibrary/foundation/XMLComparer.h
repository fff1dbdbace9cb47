#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"

// Compares the attribute data of two documents, or of two elements with all that they hold.
class CXMLComparer
{
public:
    // True when both hold the same (element path, attribute, value) triples. The order of elements and
    // attributes, namespace declarations, text and elements without attributes do not count.
    static bool Compare(const CXmlNode& first, const CXmlNode& second);
};
