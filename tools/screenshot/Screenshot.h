#pragma once

#include <windows.h>

#include <string>

namespace screenshot {

// Writes a visible window with its frame and children to a PNG file, after it has painted what was due.
// Called on the window's thread, inside a COM apartment. Raises a failure as a COM error.
void Save(HWND window, const std::wstring& path);

} // namespace screenshot
