#pragma once

#include "uiframework/controls/FdtWindowControl.h"

// A push button that raises its action with its tag as the parameter.
class CFdtButtonControl final : public CFdtWindowControl
{
public:
    static constexpr wchar_t kType[] = L"FdtButtonControl";

    explicit CFdtButtonControl(const ControlContext& context) : CFdtWindowControl(context, kSize) {}

    using CFdtWindowControl::AttachWindow;

    std::wstring GetControlType() const override { return kType; }
    void Create() override;
    // Raises the conversion's error for a flag that is no boolean.
    void ApplyControlData(const CXmlNode& element) override;
    void UpdateReadOnly() override { EnableWindow(Handle(), IsEditable()); }

    void SetActionId(ActionId actionId) { m_actionId = actionId; }

private:
    static constexpr SIZE kSize = {150, 28};

    win::Result HandleMessage(const win::Message& message) override;

    ActionId m_actionId = kNoAction;
};
