#pragma once

#include "scanlist/ScanDeviceIdentification.h"

#include <span>
#include <string>

// The answers to a scan: the scan identifications of FDT 1.2.1 and the topology scan of FDT 1.2.
// Both list the devices in reverse order. The calling thread is in a COM apartment.
std::wstring WriteScanIdentifications(std::span<const CScanDeviceIdentification> devices);
std::wstring WriteTopologyScan(std::span<const CScanDeviceIdentification> devices);

// No device, and the result state "error".
std::wstring FailedScanIdentifications();
