#pragma once

#include "uiframework/controls/FdtValidatedControl.h"

// A single-line edit. What the user types reaches the edit model on Enter, or when the field loses the focus.
class CFdtTextControl : public CFdtValidatedControl
{
public:
    static constexpr wchar_t kType[] = L"FdtTextControl";

    explicit CFdtTextControl(const ControlContext& context) : CFdtValidatedControl(context, kFieldSize) {}

    std::wstring GetControlType() const override { return kType; }
    void ApplyControlData(const CXmlNode& element) override;

    // In place of Create, for a view with a dialog template. Each window may be missing.
    void AttachWindows(HWND label, HWND icon, HWND edit, HWND unit);

    // Limits typing and cuts a longer text. A negative length is ignored.
    void SetStringLength(int length);
    // Has Create widen the edit until the longest text fits.
    void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }

    // Sends the text, valid or not, if the user has changed it. The control may be gone on return.
    void Commit();

protected:
    virtual DWORD EditStyle() const { return ES_AUTOHSCROLL; }
    virtual win::Result HandleEditMessage(const win::Message& message);

    HWND EditWindow() const { return m_edit.Handle(); }

private:
    void CreateInput(int x) override;
    void DestroyInput() override { m_edit.Destroy(); }
    std::vector<HWND> InputWindows() const override { return {EditWindow()}; }
    void EnableInput(bool enable) override;
    ValidatorInput CurrentValue() const override { return win::GetText(EditWindow()); }

    void EnforceStringLength();
    void OnKeyUp(WPARAM key);
    void OnChange();

    std::optional<int> m_stringLength;
    bool m_autoSize = false;
    win::ContainedWindow m_edit{[this](const win::Message& message) { return HandleEditMessage(message); }};
};
