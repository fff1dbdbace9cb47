/*
 * Declares the header dialog, which keeps two pictures and the height that limits them. Resources,
 * files and handles differ only in the Loader that their helper builds; SetPicture does the rest
 * for all of them and may call the Loader twice, first for the bitmap's own size and then for a
 * reduced one.
 */
#pragma once

#include "platform/window/Dialog.h"
#include "platform/window/Gdi.h"
#include "uiframework/areas/IIdentificationArea.h"
#include "uiframework/IInternalUpdateUI.h"

// The white band at the top of a control.
class CIdentificationArea final : public win::Dialog, public IInternalUpdateUI, public IIdentificationArea
{
public:
    CIdentificationArea();
    ~CIdentificationArea() override;

    int GetHeight() const { return m_height; }

    void UpdateUI(UpdateId, const std::wstring&) override {}

    void SetNameText(const std::wstring& text) override;
    void SetDescriptionText(const std::wstring& text) override;
    void SetVendorText(const std::wstring& text) override;
    void SetDeviceImage(HBITMAP bitmap) override;
    void SetDeviceImageResource(UINT resourceId) override;
    void SetDeviceImageFile(const std::wstring& path) override;
    void SetLogoImage(HBITMAP bitmap) override;
    void SetLogoImageResource(UINT resourceId) override;
    void SetLogoImageFile(const std::wstring& path) override;

private:
    struct Picture
    {
        // A child of the dialog that is destroyed along with it, so the handle is not owned here.
        HWND window = nullptr;
        win::UniqueBitmap bitmap;

        // Takes over the new bitmap and frees the previous one; null leaves the control without a
        // picture.
        void Show(win::UniqueBitmap next);
    };

    // Gives the bitmap at a size, or at its own for 0 x 0.
    using Loader = std::function<win::UniqueBitmap(SIZE)>;

    win::Result HandleMessage(const win::Message& message) override;
    void OnInitDialog();
    win::Result OnStaticColor(HDC dc, HWND child) const;
    void Layout();

    void SetPicture(Picture& picture, const Loader& load);
    void CopyPicture(Picture& picture, HBITMAP bitmap);
    void LoadPictureResource(Picture& picture, UINT resourceId);
    void LoadPictureFile(Picture& picture, const std::wstring& path);

    // Stays 0 until WM_INITDIALOG has been handled.
    int m_height = 0;
    Picture m_device;
    Picture m_logo;
};
