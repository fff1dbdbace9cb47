#pragma once

// The names under which a control asks the HART core for something through IDTMBaseServices::SetItem.
namespace DtmRequest {

// The address list is closing. No value.
inline constexpr wchar_t kReleaseAddressList[] = L"ReleaseEditDTMAddrDialog";

// The row of the address list, from 0, that the next ChangeChildDTMAddr means. That method's own arguments cannot tell
// two new children of one type apart.
inline constexpr wchar_t kSelectAddressRow[] = L"SelectEditDTMAddrRow";

// An error text for the frame to show.
inline constexpr wchar_t kSignalError[] = L"SIGNAL_ERROR";

} // namespace DtmRequest
