#pragma once

#include "scanlist/ScanDeviceIdentification.h"

#include <vector>

// Reads and writes the result text of a scan, an FDT HART scan identification document. Any thread; needs no COM.
class QUELSCAN_API CScanDeviceIdentificationList
{
public:
    // Replaces the list by the document's devices, in document order, and sets their count; one call is enough.
    // False, with an empty list, for a null, empty or unreadable text.
    bool GetScanResultList(const char* xml, std::vector<CScanDeviceIdentification>& devices, int& count) const;

    static std::string GetScanResultXml(const std::vector<CScanDeviceIdentification>& devices);
};
