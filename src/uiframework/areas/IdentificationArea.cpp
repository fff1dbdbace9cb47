/*
 * Runs the header as a dialog whose three text lines come from the template, while the two picture
 * windows are created in OnInitDialog. Each image setter picks a picture and a source, wraps the
 * source in a loader and hands both to SetPicture, which loads, shrinks if needed, shows and lays
 * out again. The height measured at initialisation limits the pictures, so they can be set only
 * once the dialog exists.
 */
#include "uiframework/areas/IdentificationArea.h"

#include "uiframework/Resource.h"

#include <algorithm>

namespace {

constexpr int kMargin = 10;
constexpr int kLineGap = 4;
constexpr int kLines[] = {IDC_IDENTIFICATION_NAME, IDC_IDENTIFICATION_DESCRIPTION, IDC_IDENTIFICATION_VENDOR};
constexpr COLORREF kBackground = RGB(255, 255, 255);

HBRUSH BackgroundBrush()
{
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

} // namespace

CIdentificationArea::CIdentificationArea() : Dialog(IDD_IDENTIFICATION_AREA) {}

CIdentificationArea::~CIdentificationArea()
{
    // The window has to go while this object is still complete. In the base destructor, WM_DESTROY
    // could no longer reach the HandleMessage of this class, which releases the two pictures.
    Destroy();
}

void CIdentificationArea::SetNameText(const std::wstring& text)
{
    win::SetText(Item(IDC_IDENTIFICATION_NAME), text);
}

void CIdentificationArea::SetDescriptionText(const std::wstring& text)
{
    win::SetText(Item(IDC_IDENTIFICATION_DESCRIPTION), text);
}

void CIdentificationArea::SetVendorText(const std::wstring& text)
{
    win::SetText(Item(IDC_IDENTIFICATION_VENDOR), text);
}

void CIdentificationArea::SetDeviceImage(HBITMAP bitmap)
{
    CopyPicture(m_device, bitmap);
}

void CIdentificationArea::SetDeviceImageResource(UINT resourceId)
{
    LoadPictureResource(m_device, resourceId);
}

void CIdentificationArea::SetDeviceImageFile(const std::wstring& path)
{
    LoadPictureFile(m_device, path);
}

void CIdentificationArea::SetLogoImage(HBITMAP bitmap)
{
    CopyPicture(m_logo, bitmap);
}

void CIdentificationArea::SetLogoImageResource(UINT resourceId)
{
    LoadPictureResource(m_logo, resourceId);
}

void CIdentificationArea::SetLogoImageFile(const std::wstring& path)
{
    LoadPictureFile(m_logo, path);
}

void CIdentificationArea::CopyPicture(Picture& picture, HBITMAP bitmap)
{
    // A null handle leaves the present picture in place.
    if (bitmap != nullptr) {
        SetPicture(picture, [&](SIZE size) {
            // The copy belongs to this area and the caller keeps its own handle. CopyImage takes 0
            // x 0 as the size of the original, which is what the first load asks for.
            return win::UniqueBitmap(
                static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, size.cx, size.cy, LR_CREATEDIBSECTION)));
        });
    }
}

void CIdentificationArea::LoadPictureResource(Picture& picture, UINT resourceId)
{
    SetPicture(picture, [&](SIZE size) { return win::LoadBitmapResource(resourceId, size); });
}

void CIdentificationArea::LoadPictureFile(Picture& picture, const std::wstring& path)
{
    SetPicture(picture, [&](SIZE size) { return win::LoadBitmapFile(path.c_str(), size); });
}

void CIdentificationArea::SetPicture(Picture& picture, const Loader& load)
{
    // A picture that is set before the window exists is dropped, not kept for later.
    if (!Exists())
        return;
    win::UniqueBitmap bitmap = load({});
    const SIZE size = win::BitmapSize(bitmap.get());
    // The margin stays free above and below. With a height of 80 the limit is 80 - 2 * 10 = 60, so
    // a bitmap 120 high is loaded again from its source for that limit, and one 60 high is kept as
    // it is.
    const int highest = m_height - 2 * kMargin;
    if (size.cy > highest)
        bitmap = load(win::ShrinkToHeight(size, highest));
    picture.Show(std::move(bitmap));
    Layout();
}

void CIdentificationArea::Picture::Show(win::UniqueBitmap next)
{
    // The control gets the new bitmap first. The move then frees the old one, which the control
    // must no longer be showing.
    win::SetStaticBitmap(window, next.get(), bitmap.get());
    bitmap = std::move(next);
}

win::Result CIdentificationArea::HandleMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_INITDIALOG:
        OnInitDialog();
        // FALSE tells the dialog manager that it need not set the keyboard focus.
        return FALSE;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_ERASEBKGND: {
        const RECT client = win::ClientRect(Handle());
        FillRect(reinterpret_cast<HDC>(message.wParam), &client, BackgroundBrush());
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        return OnStaticColor(reinterpret_cast<HDC>(message.wParam), reinterpret_cast<HWND>(message.lParam));
    case WM_DESTROY:
        // The parent gets WM_DESTROY before its children are destroyed, so the static controls can
        // still give up their bitmaps here.
        m_device.Show(nullptr);
        m_logo.Show(nullptr);
        return win::kUnhandled;
    default:
        return win::kUnhandled;
    }
}

void CIdentificationArea::OnInitDialog()
{
    for (Picture* picture : {&m_device, &m_logo}) {
        picture->window = win::CreatePlainWindow(
            {.className = WC_STATICW, .parent = Handle(), .style = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_BITMAP});
    }
    // Without this style an ampersand in a name would vanish and underline the next character.
    for (const int line : kLines)
        win::ModifyStyle(Item(line), 0, SS_NOPREFIX);
    // The height that the dialog has now is the height of the band from here on; WM_SIZE does not
    // measure it again.
    m_height = win::Height(win::ScreenRect(Handle()));
    Layout();
}

win::Result CIdentificationArea::OnStaticColor(HDC dc, HWND child) const
{
    if (std::ranges::count(kLines, GetDlgCtrlID(child)) == 0)
        return win::kUnhandled;
    // The colour fills the cells behind the characters and the returned brush fills the rest of
    // the control, so both have to be the same white. The brush is a stock object and needs no
    // deletion.
    SetBkColor(dc, kBackground);
    return reinterpret_cast<LRESULT>(BackgroundBrush());
}

void CIdentificationArea::Layout()
{
    const int width = win::ClientRect(Handle()).right;
    const SIZE left = win::BitmapSize(m_device.bitmap.get());
    const SIZE right = win::BitmapSize(m_logo.bitmap.get());
    win::Move(m_device.window, win::MakeRect(kMargin, kMargin, left.cx, left.cy));
    win::Move(m_logo.window, win::MakeRect(width - right.cx - kMargin, kMargin, right.cx, right.cy));

    // With a client width of 500, a device picture 60 wide and a logo 80 wide, the text starts at
    // 80 and is 500 - 80 - 80 - 20 = 320 wide. It ends at 400, one margin before the logo at 410.
    // In a narrow window the width stops at 0 instead of turning negative.
    const int textLeft = left.cx + 2 * kMargin;
    const int textWidth = std::max<int>(0, width - textLeft - right.cx - 2 * kMargin);
    // The name line sets the height for all three. It is moved to its own height below, so
    // repeated layouts give the same result: at 16 high, the lines start at 10, 30 and 50.
    const int lineHeight = win::Height(win::ScreenRect(Item(IDC_IDENTIFICATION_NAME)));
    int top = kMargin;
    for (const int line : kLines) {
        win::Move(Item(line), win::MakeRect(textLeft, top, textWidth, lineHeight));
        top += lineHeight + kLineGap;
    }
    win::RepaintAll(Handle());
}
