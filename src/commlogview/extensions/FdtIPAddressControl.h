#pragma once

#include "uiframework/controls/FdtValueControl.h"

#include <list>

// An IPv4 address. It reaches the edit model as text on Enter, or when it has changed and the focus leaves the control.
class CFdtIPAddressControl final : public CFdtValueControl
{
public:
    static constexpr wchar_t kType[] = L"FdtIPAddressControl";

    explicit CFdtIPAddressControl(const ControlContext& context) : CFdtValueControl(context, kFieldSize) {}

    std::wstring GetControlType() const override { return kType; }
    void ApplyControlData(const CXmlNode& element) override;

    // In place of Create, for a view with a dialog template. Each window may be missing.
    void AttachWindows(HWND label, HWND icon, HWND address);

    std::wstring GetAddressText() const;
    // Anything but four numbers between dots shows as 0.0.0.0.
    void SetAddressText(const std::wstring& text);

    // Sends the address, changed or not. The control may be gone on return.
    void Commit();

private:
    static constexpr wchar_t kNoAddress[] = L"0.0.0.0";

    void CreateInput(int x) override;
    void DestroyInput() override { m_address.Destroy(); }
    std::vector<HWND> InputWindows() const override { return {m_address.Handle()}; }

    void SubclassFields();
    win::Result HandleAddressMessage(const win::Message& message);
    win::Result HandleFieldMessage(const win::Message& message);
    void OnKillFocus();
    void OnKeyUp(WPARAM key);

    std::wstring m_committed = kNoAddress;
    win::ContainedWindow m_address{[this](const win::Message& message) { return HandleAddressMessage(message); }};
    std::list<win::ContainedWindow> m_fields;
};
