/*
 * Formats a GUID through the system's function, in a buffer whose size, taken from a sample text,
 * includes the terminating zero.
 */
#include "platform/com/Guid.h"

#include <objbase.h>

#include <iterator>

namespace com {

std::wstring ToString(const GUID& guid)
{
    wchar_t text[sizeof "{00000000-0000-0000-0000-000000000000}"];
    StringFromGUID2(guid, text, std::size(text));
    return text;
}

} // namespace com
