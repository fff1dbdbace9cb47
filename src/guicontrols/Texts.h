/*
 * Pairs the key of each text with its English wording, so that controls pass one constant to
 * LookUpText instead of repeating strings. The constants are inline, so the source files that
 * include them share one object.
 */
#pragma once

#include "guicontrols/shared/TextLookup.h"

// The visible texts of this library's controls.
namespace texts {

inline constexpr DialogText kHelp{L"BUTTON_HELP", L"Help"};
inline constexpr DialogText kOk{L"BUTTON_OK", L"Ok"};
inline constexpr DialogText kCancel{L"BUTTON_CANCEL", L"Cancel"};
inline constexpr DialogText kApply{L"BUTTON_APPLY", L"Apply"};
inline constexpr DialogText kClose{L"BUTTON_CLOSE", L"Close"};

// These name the parts of an address list: its button, its column headings and the old and new
// address.
inline constexpr DialogText kChangeAddress{L"BUTTON_CHANGE_DTM_ADDR", L"Change Address"};
inline constexpr DialogText kAddressColumn{L"LV_ADDRESS", L"Address"};
inline constexpr DialogText kTagColumn{L"LV_TAG", L"Tag"};
inline constexpr DialogText kDeviceTypeColumn{L"LV_DEVICE_TYPE", L"Device Type"};
inline constexpr DialogText kManufacturerColumn{L"LV_MANUFACTURE", L"Manufacturer"};
inline constexpr DialogText kOldAddress{L"CAPTION_OLD_ADDRESS", L"Old Address"};
inline constexpr DialogText kNewAddress{L"CAPTION_NEW_ADDRESS", L"New Address"};

// The dialog for a new device ties the next four to its controls in its kCaptions table.
inline constexpr DialogText kNewDeviceDescription{
    L"LABEL_SET_ADDR_DLG_DESC",
    L"A new Device DTM was attached. Please verify the information for the new Device DTM."};
inline constexpr DialogText kNewDeviceGroup{L"CAPTION_SET_ADDR_DLG_GROUP_BOX", L"Device Dtm Information"};
inline constexpr DialogText kNewDeviceTag{L"LABEL_SET_ADDR_DLG_NEW_DTM_TAG", L"New DTM Tag:"};
inline constexpr DialogText kNewDeviceAddress{L"LABEL_SET_ADDR_DLG_HART_ADDRESS", L"HART Address:"};
// Not in that table, as it appears only after an address was refused. The limits are written out
// here, while the check uses kHighestShortAddress, so a change to one needs the other.
inline constexpr DialogText kAddressRestriction{L"ADDRESS_INPUT_RESTRICTION",
                                                L"The address must be an integer and between 0 and 63 (inclusive)."};

} // namespace texts
