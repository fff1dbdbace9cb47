#pragma once

#include "uiframework/controls/FdtControlBase.h"

// A control that is a single window, with its label as that window's text. It has no state.
class CFdtWindowControl : public CFdtControlBase
{
public:
    void Destroy() override;
    void SetLabelText(const std::wstring& text) override { win::SetText(Handle(), text); }
    void UpdateReadOnly() override {}

    HWND Handle() const { return m_window.Handle(); }

protected:
    using CFdtControlBase::CFdtControlBase;

    virtual win::Result HandleMessage(const win::Message&) { return win::kUnhandled; }

    // At the view's origin and of the control's size. Nothing happens for an attached control.
    void CreateOwnWindow(const wchar_t* className, DWORD style, DWORD exStyle = 0);
    // Takes an existing window in place of its own.
    void AttachWindow(HWND window);

private:
    std::vector<HWND> Windows() const final { return {Handle()}; }

    win::ContainedWindow m_window{[this](const win::Message& message) { return HandleMessage(message); }};
};
