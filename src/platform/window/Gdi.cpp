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

SIZE ShrinkToHeight(SIZE size, int height)
{
    if (size.cy <= height || height <= 0)
        return size;
    return {static_cast<LONG>(static_cast<LONGLONG>(size.cx) * height / size.cy), height};
}

void SetStaticBitmap(HWND window, HBITMAP bitmap, HBITMAP previous)
{
    const auto shown =
        reinterpret_cast<HBITMAP>(SendMessageW(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    // The static shows a copy of a bitmap that has an alpha channel, and hands that copy back to be deleted.
    if (shown != nullptr && shown != previous)
        DeleteObject(shown);
}

COLORREF TopLeftColor(HBITMAP bitmap)
{
    const UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    const Selection selection(dc.get(), bitmap);
    return GetPixel(dc.get(), 0, 0);
}

} // namespace win
