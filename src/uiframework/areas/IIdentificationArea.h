#pragma once

#include <windows.h>

#include <string>

// The header of a control: three lines of text between the device's picture and a logo. A picture that is too high is
// scaled down; a bitmap given by handle is copied, and resources are those of the module that links the framework.
class IIdentificationArea
{
public:
    virtual ~IIdentificationArea() = default;

    virtual void SetNameText(const std::wstring& text) = 0;
    virtual void SetDescriptionText(const std::wstring& text) = 0;
    virtual void SetVendorText(const std::wstring& text) = 0;

    virtual void SetDeviceImage(HBITMAP bitmap) = 0;
    virtual void SetDeviceImageResource(UINT resourceId) = 0;
    virtual void SetDeviceImageFile(const std::wstring& path) = 0;

    virtual void SetLogoImage(HBITMAP bitmap) = 0;
    virtual void SetLogoImageResource(UINT resourceId) = 0;
    virtual void SetLogoImageFile(const std::wstring& path) = 0;
};
