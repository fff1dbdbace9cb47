#pragma once

#include "dtmbaselibrary/model/IFunction.h"

#include <optional>
#include <vector>

class IDTMStatus;

// In which states of the DTM a function is available.
enum class OnlineMode
{
    OnlineOnly = 0,
    OfflineOnly = 1,
    Always = 2,
};

// A function without a user interface, which the derived DTM executes. Used on the frame's thread.
class CFunctionBase : public IFunction
{
public:
    explicit CFunctionBase(int functionId);

    int GetFunctionId() const override;
    bool IsEnabled(OperationPhase phase) const override;
    bool IsVisible(OperationPhase phase) const override;
    bool IsChecked(OperationPhase phase) const override;
    bool HasLabel() const override;
    std::wstring GetLabel() const override;
    bool HasName() const override;
    std::wstring GetName() const override;

    // The label is a language key, or a plain text when the language has no such key.
    void SetLabel(std::wstring label);
    void SetOnlineMode(OnlineMode mode);
    void SetOwner(IDTMStatus* owner);

    // A function that has no owner yet counts as offline.
    bool IsOnlineState() const;

protected:
    std::vector<OperationPhase> m_phases; // empty: offered in every phase
    bool m_checked = false;
    bool m_visible = true;
    bool m_enabled = true;
    std::optional<std::wstring> m_name;

private:
    bool IsOfferedIn(OperationPhase phase) const;

    int m_functionId;
    IDTMStatus* m_owner = nullptr;
    OnlineMode m_onlineMode = OnlineMode::Always;
    std::optional<std::wstring> m_label;
};
