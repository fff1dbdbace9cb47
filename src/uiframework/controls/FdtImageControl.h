#pragma once

#include "platform/window/Gdi.h"
#include "uiframework/controls/FdtWindowControl.h"

// A bitmap from a file or from this library's resources, which may raise an action when it is clicked.
// The colour of its top-left pixel counts as transparent.
class CFdtImageControl final : public CFdtWindowControl
{
public:
    static constexpr wchar_t kType[] = L"FdtImageControl";

    explicit CFdtImageControl(const ControlContext& context) : CFdtWindowControl(context, {}) {}
    ~CFdtImageControl() override;

    using CFdtWindowControl::AttachWindow;

    std::wstring GetControlType() const override { return kType; }
    void Create() override;
    void ApplyControlData(const CXmlNode& element) override;
    void UpdateReadOnly() override { EnableWindow(Handle(), IsEditable()); }

    // These say what LoadBitmap loads. A path without a colon starts at this library's folder; an empty one means
    // the resource. With a width or height of 0 the bitmap keeps its own size.
    void SetImagePath(const std::wstring& path);
    void SetResourceId(UINT resourceId);
    void SetImageSize(int width, int height);

    // Loads and shows the picture. On failure the previous one stays.
    bool LoadBitmap();
    bool HasBitmap() const { return m_shown != nullptr; }

    void SetActionId(ActionId actionId) { m_actionId = actionId; }

private:
    win::Result HandleMessage(const win::Message& message) override;
    void ApplyPicture(const CXmlNode& element);

    std::wstring m_path;
    UINT m_resourceId = 0;
    SIZE m_imageSize = {};
    ActionId m_actionId = kNoAction;
    win::UniqueBitmap m_shown;
};
