#pragma once

#include "platform/Handle.h"

#include <commctrl.h>

#include <string_view>

namespace win {

using UniqueBitmap = Unique<HBITMAP, DeleteObject>;
using UniqueBrush = Unique<HBRUSH, DeleteObject>;
using UniqueFont = Unique<HFONT, DeleteObject>;
using UniquePen = Unique<HPEN, DeleteObject>;
using UniqueIcon = Unique<HICON, DestroyIcon>;
using UniqueImageList = Unique<HIMAGELIST, ImageList_Destroy>;
using UniqueMemoryDC = Unique<HDC, DeleteDC>;
using UniqueHook = Unique<HHOOK, UnhookWindowsHookEx>;

// The device context of a window's client area, or of the screen for a null window.
class ClientDC
{
public:
    explicit ClientDC(HWND window) : m_window(window), m_dc(GetDC(window)) {}
    ClientDC(HWND window, DWORD flags) : m_window(window), m_dc(GetDCEx(window, nullptr, flags)) {}
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    ~ClientDC() { ReleaseDC(m_window, m_dc); }

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// The device context of one WM_PAINT.
class PaintDC
{
public:
    explicit PaintDC(HWND window) : m_window(window) { BeginPaint(window, &m_paint); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() { EndPaint(m_window, &m_paint); }

    operator HDC() const { return m_paint.hdc; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

// Keeps an object selected into a device context for a scope. A null object selects nothing.
class Selection
{
public:
    Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object != nullptr ? SelectObject(dc, object) : nullptr) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection()
    {
        if (m_previous != nullptr)
            SelectObject(m_dc, m_previous);
    }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// The size of a text in a window's device context; without a font, in the font that the context comes with.
SIZE TextExtent(HWND window, std::wstring_view text, HFONT font = nullptr);

// Both load a DIB section, at its own size unless one is given; null on failure.
UniqueBitmap LoadBitmapFile(const wchar_t* path, SIZE size = {});
UniqueBitmap LoadBitmapResource(UINT id, SIZE size = {});

// 0 x 0 for a null bitmap.
SIZE BitmapSize(HBITMAP bitmap);
COLORREF TopLeftColor(HBITMAP bitmap);

// The size scaled down to that height with its proportions kept; one that fits stays as it is.
SIZE ShrinkToHeight(SIZE size, int height);

// Shows a bitmap, or none, in an SS_BITMAP static in place of `previous`. Both stay the caller's.
void SetStaticBitmap(HWND window, HBITMAP bitmap, HBITMAP previous);

} // namespace win
