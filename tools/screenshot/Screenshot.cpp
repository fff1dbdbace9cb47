/*
 * Copies a window's pixels into a bitmap and encodes that as a PNG file through WIC. Save joins
 * the two steps, and a failure in either leaves as a COM error.
 */
#include "tools/screenshot/Screenshot.h"

#include "platform/com/Ptr.h"
#include "platform/window/Gdi.h"
#include "platform/window/WindowFunctions.h"

#include <wincodec.h>

namespace screenshot {
namespace {

win::UniqueBitmap Capture(HWND window)
{
    // Without an invalidate flag this paints only regions already marked as due.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const RECT rect = win::ScreenRect(window);
    // DCX_WINDOW puts the origin at the corner of the frame, so the copy starts at 0, 0.
    const win::ClientDC source(window, DCX_WINDOW | DCX_CACHE);
    // Made from the window's DC, because a new memory DC is monochrome and would yield a
    // monochrome bitmap.
    win::UniqueBitmap bitmap(CreateCompatibleBitmap(source, win::Width(rect), win::Height(rect)));
    const win::UniqueMemoryDC target(CreateCompatibleDC(source));
    const win::Selection selection(target.get(), bitmap.get());
    if (!BitBlt(target.get(), 0, 0, win::Width(rect), win::Height(rect), source, 0, 0, SRCCOPY))
        com::Raise(E_FAIL);
    return bitmap;
}

void WritePng(HBITMAP bitmap, const std::wstring& path)
{
    const auto factory = com::CreateInstance<IWICImagingFactory>(CLSID_WICImagingFactory);
    com::Ptr<IWICBitmap> picture;
    // GDI does not maintain the alpha byte, so it is ignored; otherwise the picture could turn out
    // transparent.
    com::Check(factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, picture.Put()));

    com::Ptr<IWICStream> file;
    com::Check(factory->CreateStream(file.Put()));
    com::Check(file->InitializeFromFilename(path.c_str(), GENERIC_WRITE));
    com::Ptr<IWICBitmapEncoder> encoder;
    com::Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Put()));
    com::Check(encoder->Initialize(file.Get(), WICBitmapEncoderNoCache));

    com::Ptr<IWICBitmapFrameEncode> frame;
    com::Check(encoder->CreateNewFrame(frame.Put(), nullptr));
    com::Check(frame->Initialize(nullptr));
    com::Check(frame->WriteSource(picture.Get(), nullptr));
    // The frame has to be committed before the encoder, whose commit completes the file.
    com::Check(frame->Commit());
    com::Check(encoder->Commit());
}

} // namespace

void Save(HWND window, const std::wstring& path)
{
    // The temporary bitmap lives until WritePng returns, so the raw handle stays valid throughout.
    WritePng(Capture(window).get(), path);
}

} // namespace screenshot
