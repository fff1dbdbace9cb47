#pragma once

#include "uiframework/controls/FdtWindowControl.h"

// A plain text.
class CFdtStaticTextControl : public CFdtWindowControl
{
public:
    static constexpr wchar_t kType[] = L"FdtStaticTextControl";

    explicit CFdtStaticTextControl(const ControlContext& context) : CFdtWindowControl(context, kSize) {}

    std::wstring GetControlType() const override { return kType; }
    void Create() override;
    void ApplyControlData(const CXmlNode& element) override { ApplyLabel(element, Handle()); }

private:
    static constexpr SIZE kSize = {400, 20};
};
