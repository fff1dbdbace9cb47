#pragma once

#include "platform/com/Guid.h"
#include "platform/com/TypeLibraryId.h"

// The type libraries that serve the IDispatch half of the dual interfaces, as in com::Dual<IDtm, kFdtLibrary>.

// Registered by the frame application, not by us.
inline constexpr com::TypeLibraryId kFdtLibrary{com::Guid("{036D1471-387B-11D4-86E1-00E0987270B9}"), 1, 20100};

inline constexpr com::TypeLibraryId kSatelliteLibrary{com::Guid("{DD211953-899F-40E4-AD06-8E63E0C6F43E}"), 1, 0};
inline constexpr com::TypeLibraryId kQuelcoreInterfacesLibrary{com::Guid("{1C21B860-1E8D-4C97-8D6C-E915B9C91B19}"), 1,
                                                               0};
inline constexpr com::TypeLibraryId kQuelbridgeLibrary{com::Guid("{55299D39-1907-41D5-949A-051D69453553}"), 1, 0};
inline constexpr com::TypeLibraryId kQuelcoreLibrary{com::Guid("{C9F3D7D5-831A-4BFB-B451-53E363A5D05C}"), 1, 0};
inline constexpr com::TypeLibraryId kQuelviewLibrary{com::Guid("{A7C65A63-90EA-4545-B9BB-1795472A4587}"), 1, 0};
inline constexpr com::TypeLibraryId kQuellogLibrary{com::Guid("{F42A5D48-895C-41EE-AB1B-A872997ADB44}"), 1, 0};
inline constexpr com::TypeLibraryId kQuelwidgetLibrary{com::Guid("{78F2EAB2-2F72-4627-A39A-D1E3CB1F659D}"), 1, 0};
