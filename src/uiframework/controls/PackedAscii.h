#pragma once

#include <windows.h>

#include <limits>

// The characters that may be typed into a field of HART's six-bit packed ASCII: that set, the lower-case letters,
// which the field turns into capitals, and backspace.
constexpr bool IsPackedAsciiInput(WPARAM character)
{
    return (character >= L' ' && character <= L'_') || (character >= L'a' && character <= L'z') || character == L'\b';
}

// True when the clipboard holds a text of such characters only, in a block of at most that many bytes.
bool IsClipboardPackedAscii(HWND opener, size_t largestBlock = std::numeric_limits<size_t>::max());
