#pragma once

#include "interfaces/ControlServices.h"
#include "interfaces/Satellite.h"
#include "platform/com/Ptr.h"
#include "uiframework/IUIEditModel.h"
#include "uiframework/IUIEventCallback.h"

// An edit model that keeps what it is given and handles nothing. A control's own adds CreateViews and overrides the
// events that it cares for. Used on the control's thread.
class CEditModelBase : public IUIEditModel, public IUIEventCallback
{
public:
    void UpdateUI(UpdateId, const std::wstring&) override {}
    void Initialize(IUIController& controller, ITextResource& texts, IUnknown* dtm, const std::wstring& invokeId,
                    const std::wstring& controlName) override;
    void ReleaseCallbacks() override;
    bool DispatchEvent(CUIEventBase& event) override;
    void OnHelp(ViewId, HelpContextId) override {}
    void SetFunctionCall(const std::wstring& functionCall) override { m_functionCall = functionCall; }
    void SetUserLevel(const std::wstring& userLevel) override { m_userLevel = userLevel; }
    bool IsEditAllowed() const override;
    bool CanClose() override { return true; }
    void OnViewStateChanged(ViewId) override {}

    bool OnActionEvent(CActionEvent&) override { return false; }
    bool OnViewActivatedEvent(CViewActivatedEvent&) override { return false; }
    bool OnViewRequestEvent(CViewRequestEvent&) override { return false; }
    bool OnBitEnumSetEvent(CBitEnumSetEvent&) override { return false; }
    bool OnComboBoxSetEvent(CComboBoxSetEvent&) override { return false; }
    bool OnTextDataSetEvent(CTextDataSetEvent&) override { return false; }
    bool OnOptionSetEvent(COptionSetEvent&) override { return false; }

protected:
    // Null before Initialize.
    IUIController* Controller() const { return m_controller; }
    ITextResource* Texts() const { return m_texts; }

    // Null also after ReleaseCallbacks, and for a DTM without the interface. They are copies, so that the DTM
    // outlasts a call during which the frame closes the control.
    com::Ptr<IControlServices> ControlServices() const { return m_controlServices; }
    com::Ptr<IDTMBaseServices> BaseServices() const { return m_baseServices; }

    const std::wstring& InvokeId() const { return m_invokeId; }
    const std::wstring& FunctionCall() const { return m_functionCall; }
    const std::wstring& UserLevel() const { return m_userLevel; }
    const std::wstring& ControlName() const { return m_controlName; }

private:
    IUIController* m_controller = nullptr;
    com::Ptr<IControlServices> m_controlServices;
    com::Ptr<IDTMBaseServices> m_baseServices;
    std::wstring m_invokeId;
    ITextResource* m_texts = nullptr;
    std::wstring m_functionCall;
    std::wstring m_userLevel;
    std::wstring m_controlName;
};
