#include "dtmbaselibrary/model/FunctionBase.h"

#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"

#include <algorithm>

namespace {

std::wstring InCurrentLanguage(const std::wstring& keyOrText)
{
    return GetLanguageSupport()->HasText(keyOrText) ? GetNLSText(keyOrText) : keyOrText;
}

} // namespace

CFunctionBase::CFunctionBase(int functionId) : m_functionId(functionId) {}

int CFunctionBase::GetFunctionId() const
{
    return m_functionId;
}

bool CFunctionBase::IsEnabled(OperationPhase phase) const
{
    if (!m_enabled || !IsOfferedIn(phase))
        return false;
    switch (m_onlineMode) {
    case OnlineMode::OnlineOnly:
        return IsOnlineState();
    case OnlineMode::OfflineOnly:
        return !IsOnlineState();
    default:
        return true;
    }
}

bool CFunctionBase::IsVisible(OperationPhase) const
{
    return m_visible;
}

bool CFunctionBase::IsChecked(OperationPhase) const
{
    return m_checked;
}

bool CFunctionBase::HasLabel() const
{
    return m_label.has_value();
}

std::wstring CFunctionBase::GetLabel() const
{
    return InCurrentLanguage(m_label.value_or(L""));
}

bool CFunctionBase::HasName() const
{
    return m_name.has_value();
}

std::wstring CFunctionBase::GetName() const
{
    return InCurrentLanguage(m_name.value_or(L""));
}

void CFunctionBase::SetLabel(std::wstring label)
{
    m_label = std::move(label);
}

void CFunctionBase::SetOnlineMode(OnlineMode mode)
{
    m_onlineMode = mode;
}

void CFunctionBase::SetOwner(IDTMStatus* owner)
{
    m_owner = owner;
}

bool CFunctionBase::IsOnlineState() const
{
    return m_owner && kCommunicationStates.Contains(m_owner->GetState());
}

bool CFunctionBase::IsOfferedIn(OperationPhase phase) const
{
    return phase == OperationPhase::NotSupported || m_phases.empty() ||
           std::ranges::find(m_phases, phase) != m_phases.end();
}
