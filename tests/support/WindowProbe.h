#pragma once

#include "tools/frame/User.h"

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

// So that a test can compare these and a failure shows them.
inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const SIZE& a, const SIZE& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}
inline bool operator==(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b);
}
void PrintTo(const POINT& point, std::ostream* out);
void PrintTo(const SIZE& size, std::ostream* out);
void PrintTo(const RECT& rect, std::ostream* out);

namespace test {

using frame::WindowOfClass;
using frame::WindowsOfClass;
using frame::WindowWithText;

// What a tooltip control would show for a window; empty when it has no such tool.
std::wstring ToolTipText(HWND toolTip, HWND window);

// Posts a key to the focus window and pumps, so that message hooks see it.
void PressKey(UINT key, bool shift = false);

// A bitmap file of one colour.
void WriteBitmapFile(const std::wstring& path, SIZE size, COLORREF color);

// Saves the window as screenshots/<name>.png beside the test program, for a person to look at.
void KeepScreenshot(HWND window, const std::wstring& name);

} // namespace test
