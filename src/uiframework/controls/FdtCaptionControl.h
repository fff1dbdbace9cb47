#pragma once

#include "platform/window/Gdi.h"
#include "uiframework/controls/FdtStaticTextControl.h"
#include "uiframework/controls/Separator.h"

// A bold heading with a line that runs from the end of its text to its right edge.
class CFdtCaptionControl final : public CFdtStaticTextControl
{
public:
    static constexpr wchar_t kType[] = L"FdtCaptionControl";

    using CFdtStaticTextControl::CFdtStaticTextControl;

    std::wstring GetControlType() const override { return kType; }
    void Create() override;
    void SetLabelText(const std::wstring& text) override;
    void ApplyControlData(const CXmlNode& element) override;
    void MoveTo(int x, int y) override;

    void LayoutSeparator();

private:
    win::UniqueFont m_font;
    CSeparator m_separator;
};
