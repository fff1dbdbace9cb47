#pragma once

#include "interfaces/Fdt.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/ole/CompositeControl.h"
#include "tests/support/Wait.h"
#include "tests/support/WindowProbe.h"
#include "uiframework/EditModelBase.h"
#include "uiframework/FdtActiveXImpl.h"
#include "uiframework/UIEvents.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

namespace test {

inline constexpr wchar_t kFunctionCall[] = L"<FDT xmlns='x-schema:DTMFunctionCallSchema.xml'/>";

// A DTM as a control sees it. It writes down registrations as "register name invokeId lock" and
// "unregister invokeId unlock".
class UiDtm : public com::ObjectRoot, public com::Dual<IDTMBaseServices, kSatelliteLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IDTMBaseServices, IDispatch>;

    STDMETHODIMP GetNLSString(BSTR key, BSTR* text) override;
    STDMETHODIMP GetDTMInfo(BSTR* document) override;
    STDMETHODIMP RegisterActiveXControl(BSTR name, BSTR invokeId, IUnknown* control, VARIANT_BOOL lock,
                                        VARIANT_BOOL* result) override;
    STDMETHODIMP UnregisterActiveXControl(BSTR invokeId, VARIANT_BOOL unlock, VARIANT_BOOL* result) override;

    STDMETHODIMP CloseRequest(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP LockDataSet(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockDataSet(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetVersionInfo(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetItem(BSTR, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP SetItem(BSTR, VARIANT, VARIANT_BOOL*) override { return E_NOTIMPL; }

    std::wstring info = L"<DTMInfo state='Configured' dataSetState='default' name='Modem' userLevel='maintenance'/>";
    std::map<std::wstring, std::wstring> texts;
    bool acceptsControls = true;
    std::vector<std::wstring> calls;
};

// Loads a layout description and writes down what it is told, such as "activated 2" or "action 7 state 2".
class RecordingEditModel : public CEditModelBase
{
public:
    using CEditModelBase::Controller;

    void CreateViews() override;
    bool CanClose() override { return canClose; }
    bool DispatchEvent(CUIEventBase& event) override;
    void UpdateUI(UpdateId id, const std::wstring& text) override;
    void OnHelp(ViewId viewId, HelpContextId helpContextId) override;
    void OnViewStateChanged(ViewId viewId) override;
    bool OnActionEvent(CActionEvent& event) override;
    bool OnViewActivatedEvent(CViewActivatedEvent& event) override;
    bool OnViewRequestEvent(CViewRequestEvent& event) override;

    // What was written down since the last call.
    std::vector<std::wstring> TakeLog() { return std::exchange(m_log, {}); }

    std::wstring layout;
    ICustomControlFactory* customControls = nullptr;
    std::optional<int> dividerPosition;
    bool canClose = true;
    // Sees every event, after it was written down.
    std::function<void(CUIEventBase&)> onEvent;

private:
    std::vector<std::wstring> m_log;
};

// The least that a control built on the framework is.
class FrameworkControl : public ole::CompositeControl,
                         public com::Dual<IDtmActiveXControl, kFdtLibrary>,
                         public CFdtActiveXImpl
{
public:
    using Interfaces = com::InterfaceMap<IDtmActiveXControl, ControlInterfaces>;
    using CFdtActiveXImpl::SetDeferUpdates;

    FrameworkControl(IUIEditModel& editModel, const CLayoutVocabulary& vocabulary);

    STDMETHODIMP Init(BSTR invokeId, BSTR functionCall, IDtm* dtm, VARIANT_BOOL* result) override
    {
        return CFdtActiveXImpl::Init(invokeId, functionCall, dtm, result);
    }
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL* result) override { return CFdtActiveXImpl::PrepareToRelease(result); }

private:
    win::Result OnMessage(const win::Message& message) override { return HandleControlMessage(message); }
    com::Ptr<IUnknown> GetControlUnknown() override { return GetUnknown(); }
    HWND GetControlWindow() const override { return Handle(); }
};

// A framework control with a real window. Every test ends by checking that nothing of it is left.
class FrameworkFixture : public testing::Test
{
protected:
    static constexpr RECT kHostRect = {0, 0, 800, 500};

    explicit FrameworkFixture(const CLayoutVocabulary& vocabulary = CLayoutVocabulary::GetInstance());
    void TearDown() override;

    // Activates the control in a host window of ours.
    void Host();
    // Calls Init with the invoke id "id"; the answer goes to `initialized`.
    HRESULT Init(const wchar_t* functionCall = kFunctionCall);
    // Both, with that layout description. The model's log starts empty afterwards.
    void Open(const std::wstring& layout);

    HRESULT Notify(UpdateId id, const std::wstring& text);
    IUIController& Controller() { return *model.Controller(); }
    HWND ViewWindow(ViewId viewId);

    RecordingEditModel model;
    com::Ptr<UiDtm> dtm = com::Make<UiDtm>();
    com::Ptr<FrameworkControl> control;
    win::UniqueWindow host;
    VARIANT_BOOL initialized = VARIANT_FALSE;
};

} // namespace test
