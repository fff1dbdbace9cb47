#pragma once

#include "uiframework/AutoFlag.h"
#include "uiframework/controls/FdtControlBase.h"
#include "uiframework/controls/LabelColumnWidth.h"

class CControlEvent;

// A control that shows a value in a row of label, state icon, input and perhaps unit. A kind adds the input windows.
class CFdtValueControl : public CFdtControlBase
{
public:
    void Create() final;
    void Destroy() override;

    void SetLabelText(const std::wstring& text) override;
    void SetUnitText(const std::wstring& text);

    // The layout's word: a control that it disables stays so, whatever control data and user level say.
    void SetReadOnly(bool readOnly);
    void UpdateReadOnly() override;

    ControlState GetState() const override { return m_state; }
    // Shows the state with its icon and tooltip, and tells the view of a change.
    void UpdateState();
    // Empty for the states that have no fixed text.
    std::wstring GetStateText(ControlState state) const;

protected:
    static constexpr SIZE kFieldSize = {150, 24};
    static constexpr int kBoxHeight = 16; // of a check box or option button
    static constexpr int kBoxPitch = kBoxHeight + 10;

    using CFdtControlBase::CFdtControlBase;

    // Creates the input windows, the first at (x, 0).
    virtual void CreateInput(int x) = 0;
    virtual void DestroyInput() = 0;
    virtual std::vector<HWND> InputWindows() const = 0;
    virtual void EnableInput(bool enable);
    // The reason why the present value is refused, if it is.
    virtual std::optional<std::wstring> CheckValue() { return std::nullopt; }

    // Follows an input window that was created at x.
    void CreateUnit(int inputX);
    // Takes existing windows in place of its own; each may be missing.
    void AttachRow(HWND label, HWND icon, HWND unit, bool readOnly);
    HWND LabelWindow() const { return m_label; }
    HWND UnitWindow() const { return m_unit; }

    // While the result lives, what happens in the input windows is not the user's doing.
    [[nodiscard]] CBlockEvents BlockEvents() { return CBlockEvents(m_eventsBlocked); }
    bool AreEventsBlocked() const { return m_eventsBlocked; }
    bool CanRaiseEvents() const { return Controller() != nullptr && !m_eventsBlocked; }

    // Tells the edit model of a new value and shows what it makes of it. The control may be gone on return.
    void Raise(CControlEvent& event);

private:
    struct Verdict
    {
        ControlState state;
        std::wstring toolTip;
    };

    std::vector<HWND> Windows() const final;
    HWND CreateStatic(DWORD style, const RECT& rect);
    int LabelHeight() const;
    Verdict JudgeState();

    int m_labelWidth = GetLabelColumnWidth();
    HWND m_label = nullptr;
    HWND m_icon = nullptr;
    HWND m_unit = nullptr;
    std::vector<win::UniqueWindow> m_ownStatics;

    bool m_readOnly = false;
    bool m_eventsBlocked = false;
    ControlState m_state = ControlState::Normal;
};
