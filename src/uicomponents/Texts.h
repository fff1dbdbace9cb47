#pragma once

#include "guicontrols/shared/TextLookup.h"
#include "interfaces/HartSetting.h"

// The visible texts of Quelwidget.dll, apart from the captions, which each control lists with their ids.
namespace texts {

inline constexpr DialogText kDirect{L"ACCESS_MODE_DIRECT", HartSetting::kDirect};
inline constexpr DialogText kEmulated{L"ACCESS_MODE_EMULATED", HartSetting::kEmulated};
inline constexpr DialogText kPrimaryMaster{L"MASTER_PRIMARY_MASTER", HartSetting::kPrimaryMaster};
inline constexpr DialogText kSecondaryMaster{L"MASTER_SECONDARY_MASTER", HartSetting::kSecondaryMaster};

inline constexpr DialogText kBadScanRange{L"ATTENTION_SCAN_ADDRESS",
                                          L"ATTENTION: Start Address should be smaller than End Address!"};
inline constexpr DialogText kBadRetries{L"ATTENTION_RETRIES", L"ATTENTION: Retries should be integral number!"};

inline constexpr DialogText kNotTested{L"SELFTEST_RESULT_INIT", L"Self Test has not been executed."};
inline constexpr DialogText kModemConnected{L"SELFTEST_RESULT_SUCCESS_BUILTIN",
                                            L"Self Test succeeded. The port can be opened and the modem is connected."};
inline constexpr DialogText kPortOpens{L"SELFTEST_RESULT_SUCCESS_USBCONVERTER",
                                       L"Self Test succeeded. The port can be opened."};
inline constexpr DialogText kPortDoesNotOpen{L"SELFTEST_RESULT_FAILURE",
                                             L"Self Test failed! The port can not be opened!"};
inline constexpr DialogText kNoModem{L"SELFTEST_RESULT_FAILURE2",
                                     L"Self Test failed! Maybe the modem is not plugged in the corresponding port!"};

inline constexpr DialogText kAddressColumn{L"LIFELIST_LV_ADDRESS", L"Address"};
inline constexpr DialogText kTagColumn{L"LIFELIST_LV_TAG", L"TAG"};
inline constexpr DialogText kDeviceTypeColumn{L"LIFELIST_LV_DEVICE_TYPE_ID", L"Device Type/ID"};
inline constexpr DialogText kManufacturerColumn{L"LIFELIST_LV_MANUFACTURER_ID", L"Manufacturer/ID"};

inline constexpr DialogText kScanProgress{L"CAPTION_SCAN_PROGRESS", L"Scan Progress"};
inline constexpr DialogText kCancel{L"BUTTON_CANCEL", L"Cancel"};
inline constexpr DialogText kScanning{L"SCANNING", L"Scanning ..."};
inline constexpr DialogText kScanFinished{L"SCAN_FINISHED", L"Scan Finished!"};

} // namespace texts
