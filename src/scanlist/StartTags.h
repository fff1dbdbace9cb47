#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The start of an XML element. Names are without their namespace prefixes, values without their escapes.
struct StartTag
{
    std::string name;
    std::map<std::string, std::string, std::less<>> attributes;
};

// The elements of a document that keeps its data in attributes, in document order; nothing when it is cut short or
// malformed. This is all that a scan result needs, and it spares its readers a COM apartment.
std::optional<std::vector<StartTag>> ReadStartTags(std::string_view xml);
