#include "platform/window/Gdi.h"

#include "platform/ModulePath.h"

namespace win {

namespace {

UniqueBitmap LoadSection(HINSTANCE module, const wchar_t* name, SIZE size, UINT flags)
{
    return UniqueBitmap(
        static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, size.cx, size.cy, flags | LR_CREATEDIBSECTION)));
}

} // namespace

SIZE TextExtent(HWND window, std::wstring_view text, HFONT font)
{
    const ClientDC dc(window);
    const Selection selection(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent;
}

UniqueBitmap LoadBitmapFile(const wchar_t* path, SIZE size)
{
    return LoadSection(nullptr, path, size, LR_LOADFROMFILE);
}

UniqueBitmap LoadBitmapResource(UINT id, SIZE size)
{
    return LoadSection(ThisModule(), MAKEINTRESOURCEW(id), size, 0);
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP description{};
    GetObjectW(bitmap, sizeof description, &description);
    return {description.bmWidth, description.bmHeight};
}

COLORREF TopLeftColor(HBITMAP bitmap)
{
    const UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    const Selection selection(dc.get(), bitmap);
    return GetPixel(dc.get(), 0, 0);
}

} // namespace win
