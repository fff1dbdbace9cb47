#include "uiframework/controls/FdtImageControl.h"

#include "dtmbaselibrary/foundation/Paths.h"
#include "dtmbaselibrary/foundation/XmlNode.h"
#include "platform/ModulePath.h"
#include "uiframework/TextFunctions.h"
#include "uiframework/UIEventsImpl.h"
#include "uiframework/ValueConversions.h"

#include <span>

namespace {

std::wstring FullPath(const std::wstring& path)
{
    const bool isComplete = path.empty() || text::Contains(path, L":");
    return isComplete ? path : text::Join(GetModuleDirectory(ThisModule()), path, L"\\");
}

COLORREF ColorOf(const RGBQUAD& pixel)
{
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

// An opaque 32-bit copy in which the colour of the top-left pixel has become that of a dialog; null on failure.
win::UniqueBitmap WithDialogBackground(HBITMAP bitmap)
{
    const SIZE size = win::BitmapSize(bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = -size.cy; // the top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;

    void* bits = nullptr;
    win::UniqueBitmap copy(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!copy || GetDIBits(win::ClientDC(nullptr), bitmap, 0, size.cy, bits, &format, DIB_RGB_COLORS) == 0)
        return nullptr;
    const std::span pixels(static_cast<RGBQUAD*>(bits), static_cast<size_t>(size.cx) * size.cy);
    const COLORREF background = ColorOf(pixels.front());
    const COLORREF dialogColor = GetSysColor(COLOR_BTNFACE);
    for (RGBQUAD& pixel : pixels) {
        const COLORREF color = ColorOf(pixel) == background ? dialogColor : ColorOf(pixel);
        pixel = {GetBValue(color), GetGValue(color), GetRValue(color), 0};
    }
    return copy;
}

} // namespace

CFdtImageControl::~CFdtImageControl()
{
    // An attached window outlasts the bitmap.
    if (HasBitmap())
        win::SetStaticBitmap(Handle(), nullptr, m_shown.get());
}

void CFdtImageControl::Create()
{
    CreateOwnWindow(WC_STATICW, WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY, WS_EX_TRANSPARENT);
    LoadBitmap();
}

void CFdtImageControl::SetImagePath(const std::wstring& path)
{
    m_path = FullPath(path);
}

void CFdtImageControl::SetResourceId(UINT resourceId)
{
    m_resourceId = resourceId;
    m_path.clear();
}

void CFdtImageControl::SetImageSize(int width, int height)
{
    m_imageSize = width == 0 || height == 0 ? SIZE{} : SIZE{width, height};
}

bool CFdtImageControl::LoadBitmap()
{
    const win::UniqueBitmap loaded = m_path.empty() ? win::LoadBitmapResource(m_resourceId, m_imageSize)
                                                    : win::LoadBitmapFile(m_path.c_str(), m_imageSize);
    win::UniqueBitmap shown = loaded ? WithDialogBackground(loaded.get()) : nullptr;
    if (!shown)
        return false;
    win::SetStaticBitmap(Handle(), shown.get(), m_shown.get());
    m_shown = std::move(shown);
    return true;
}

void CFdtImageControl::ApplyControlData(const CXmlNode& element)
{
    ApplyUntilFailure([&] {
        ApplyAvailable(element);
        ApplySemanticError(element);
        ApplyRefreshing(element);
        ApplyEnabled(element);
        ApplyModified(element);
        ApplyPicture(element);
    });
}

void CFdtImageControl::ApplyPicture(const CXmlNode& element)
{
    SetImageSize(TextToLong(element.Attribute(L"width", L"0")), TextToLong(element.Attribute(L"height", L"0")));
    if (element.HasAttribute(L"imagePath")) {
        const std::wstring path = element.Attribute(L"imagePath");
        if (FullPath(path) != m_path) {
            SetImagePath(path);
            LoadBitmap();
        }
    } else if (element.HasAttribute(L"resourceId")) {
        SetResourceId(TextToLong(element.Attribute(L"resourceId")));
        LoadBitmap();
    }
}

win::Result CFdtImageControl::HandleMessage(const win::Message& message)
{
    if (message.id != WM_LBUTTONUP || Controller() == nullptr || m_actionId == kNoAction)
        return win::kUnhandled;
    CActionEventImpl event(m_actionId);
    Dispatch(event);
    return 0;
}
