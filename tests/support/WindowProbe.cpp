#include "tests/support/WindowProbe.h"

#include "platform/ModulePath.h"
#include "platform/window/WindowFunctions.h"
#include "tests/support/Wait.h"
#include "tools/screenshot/Screenshot.h"

#include <commctrl.h>

#include <filesystem>
#include <fstream>

void PrintTo(const POINT& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

void PrintTo(const SIZE& size, std::ostream* out)
{
    *out << size.cx << " x " << size.cy;
}

void PrintTo(const RECT& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ") to (" << rect.right << ", " << rect.bottom << ")";
}

namespace test {
namespace {

void SetShift(bool down)
{
    BYTE keys[256] = {};
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

} // namespace

std::wstring ToolTipText(HWND toolTip, HWND window)
{
    wchar_t text[1024] = {};
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = GetParent(window);
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = text;
    win::Send(toolTip, TTM_GETTEXTW, std::size(text), &tool);
    return text;
}

void PressKey(UINT key, bool shift)
{
    PumpPending();
    SetShift(shift);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
    PumpPending();
    PostMessageW(GetFocus(), WM_KEYUP, key, 0);
    PumpPending();
    SetShift(false);
}

void WriteBitmapFile(const std::wstring& path, SIZE size, COLORREF color)
{
    const RGBQUAD pixel{GetBValue(color), GetGValue(color), GetRValue(color), 0};
    const std::vector<RGBQUAD> pixels(size.cx * size.cy, pixel);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = size.cx;
    info.biHeight = size.cy;
    info.biPlanes = 1;
    info.biBitCount = 32;
    BITMAPFILEHEADER header{};
    header.bfType = MAKEWORD('B', 'M');
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + pixels.size() * sizeof pixel;

    std::ofstream file(std::filesystem::path(path), std::ios::binary);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(&info), sizeof info);
    file.write(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof pixel);
}

void KeepScreenshot(HWND window, const std::wstring& name)
{
    const auto folder = std::filesystem::path(ModuleFileName()).replace_filename(L"screenshots");
    std::filesystem::create_directory(folder);
    PumpPending();
    screenshot::Save(window, (folder / (name + L".png")).wstring());
}

} // namespace test
