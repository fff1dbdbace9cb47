#pragma once

#include "modemaccess/Export.h"

#include <cstdint>

namespace Utilities {

// The value of the text's leading decimal digits, at most 255; 0 for null or when there are none.
QUELKIT_API std::uint8_t to_unsigned_int8(const char* text);

} // namespace Utilities
