#include "dtmbaselibrary/model/FunctionActiveX.h"

#include "dtmbaselibrary/frame/IDTMNotification.h"
#include "dtmbaselibrary/frame/UIManager.h"

CFunctionActiveX::CFunctionActiveX(int functionId, std::wstring progId, CUIManager* uiManager)
    : CFunctionBase(functionId), m_progId(std::move(progId)), m_uiManager(uiManager)
{}

bool CFunctionActiveX::IsEnabled(OperationPhase phase) const
{
    return CFunctionBase::IsEnabled(phase) && !m_uiManager->IsUserInterfaceOpen(m_progId, GetFunctionId());
}

std::wstring CFunctionActiveX::GetProgId() const
{
    return m_progId;
}

void CFunctionActiveX::Execute(const std::wstring& invokeId, IDTMNotification* notification)
{
    const bool accepted = m_uiManager->CreateFunctionCallDocument(this);
    if (notification)
        notification->SignalFunctionFinished(invokeId, accepted);
}
