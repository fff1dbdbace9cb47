#include "uiframework/EditModelBase.h"

#include "uiframework/IUIController.h"
#include "uiframework/UIEvents.h"

void CEditModelBase::Initialize(IUIController& controller, ITextResource& texts, IUnknown* dtm,
                                const std::wstring& invokeId, const std::wstring& controlName)
{
    m_controller = &controller;
    m_texts = &texts;
    m_invokeId = invokeId;
    m_controlName = controlName;
    m_controlServices = com::Query<IControlServices>(dtm);
    m_baseServices = com::Query<IDTMBaseServices>(dtm);
}

void CEditModelBase::ReleaseCallbacks()
{
    m_controlServices.Reset();
    m_baseServices.Reset();
}

bool CEditModelBase::DispatchEvent(CUIEventBase& event)
{
    return event.Accept(*this);
}

bool CEditModelBase::IsEditAllowed() const
{
    return m_controller != nullptr && m_controller->GetUserLevel() != L"observer" && m_controller->IsRegistered();
}
