#include "tests/support/FrameworkFixture.h"

#include "platform/com/Bstr.h"
#include "uiframework/views/IApplicationView.h"

namespace test {
namespace {

constexpr ole::ControlDescription kDescription{
    .clsid = {}, .library = {}, .primaryInterface = {}, .dialogTemplate = 900};

// Compares with VARIANT_TRUE, which is -1, so a caller that passes 1 for true is written down as "
// 0".
std::wstring Flag(VARIANT_BOOL value)
{
    return value == VARIANT_TRUE ? L" 1" : L" 0";
}

} // namespace

HRESULT UiDtm::GetNLSString(BSTR key, BSTR* text)
{
    const auto found = texts.find(com::ToString(key));
    // An unknown key comes back marked instead of failing: "Title" without an entry in texts gives
    // "##Title".
    return com::ReturnText(text, found != texts.end() ? found->second : L"##" + com::ToString(key));
}

HRESULT UiDtm::GetDTMInfo(BSTR* document)
{
    return com::ReturnText(document, info);
}

HRESULT UiDtm::RegisterActiveXControl(BSTR name, BSTR invokeId, IUnknown*, VARIANT_BOOL lock, VARIANT_BOOL* result)
{
    // Written down before the answer is chosen, so a registration that is refused through
    // acceptsControls appears in calls too.
    calls.push_back(L"register " + com::ToString(name) + L" " + com::ToString(invokeId) + Flag(lock));
    return com::Return(result, com::ToVariantBool(acceptsControls));
}

HRESULT UiDtm::UnregisterActiveXControl(BSTR invokeId, VARIANT_BOOL unlock, VARIANT_BOOL* result)
{
    calls.push_back(L"unregister " + com::ToString(invokeId) + Flag(unlock));
    return com::Return(result, VARIANT_TRUE);
}

void RecordingEditModel::CreateViews()
{
    // The factory and the divider position are handed over first, so that they are in place when
    // the layout is loaded.
    Controller()->SetCustomControlFactory(customControls);
    if (dividerPosition)
        Controller()->SetDividerPosition(*dividerPosition);
    Controller()->LoadLayoutDescription(layout);
}

bool RecordingEditModel::DispatchEvent(CUIEventBase& event)
{
    // The base class dispatches first, which lets the On... handlers write their log lines before
    // onEvent looks at the log. The hook cannot change the result.
    const bool handled = CEditModelBase::DispatchEvent(event);
    if (onEvent)
        onEvent(event);
    return handled;
}

void RecordingEditModel::UpdateUI(UpdateId id, const std::wstring& text)
{
    m_log.push_back(L"update " + std::to_wstring(static_cast<long>(id)) + L" " + text);
}

void RecordingEditModel::OnHelp(ViewId viewId, HelpContextId helpContextId)
{
    m_log.push_back(L"help " + std::to_wstring(viewId) + L" " + std::to_wstring(helpContextId));
}

void RecordingEditModel::OnViewStateChanged(ViewId viewId)
{
    m_log.push_back(L"state of " + std::to_wstring(viewId));
}

bool RecordingEditModel::OnActionEvent(CActionEvent& event)
{
    m_log.push_back(L"action " + std::to_wstring(event.GetActionId()) + L" state " +
                    std::to_wstring(static_cast<int>(event.GetActionState())));
    return true;
}

bool RecordingEditModel::OnViewActivatedEvent(CViewActivatedEvent& event)
{
    m_log.push_back(L"activated " + std::to_wstring(event.GetViewId()));
    return true;
}

bool RecordingEditModel::OnViewRequestEvent(CViewRequestEvent& event)
{
    m_log.push_back(L"requested " + std::to_wstring(event.GetViewId()));
    return true;
}

FrameworkControl::FrameworkControl(IUIEditModel& editModel, const CLayoutVocabulary& vocabulary)
    : CompositeControl(kDescription), CFdtActiveXImpl(vocabulary)
{
    SetControlName(L"Test.Control");
    SetEditModel(&editModel);
}

FrameworkFixture::FrameworkFixture(const CLayoutVocabulary& vocabulary)
    : control(com::Make<FrameworkControl>(model, vocabulary))
{}

void FrameworkFixture::TearDown()
{
    // The window goes first, then our references to the control and the DTM, then the model's
    // callbacks. Pending messages are pumped before counting, since work still in the queue may
    // hold an object.
    host.reset();
    control.Reset();
    dtm.Reset();
    model.ReleaseCallbacks();
    PumpPending();
    EXPECT_EQ(com::ModuleLock::Count(), 0) << "a COM object is still alive";
    EXPECT_EQ(GetResourceIcon(IconId::Normal), nullptr) << "the icon cache is still held";
    EXPECT_EQ(FindWindowW(TOOLTIPS_CLASSW, nullptr), nullptr) << "a tooltip window is left";
}

void FrameworkFixture::Host()
{
    host.reset(ole::CreateHostWindow({.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, .rect = kHostRect}));
    ole::AttachControl(host.get(), control->GetUnknown());
}

HRESULT FrameworkFixture::Init(const wchar_t* functionCall)
{
    // The qualified name calls the implementation directly. The pump lets work posted during Init
    // finish before the test looks at the outcome.
    const HRESULT result =
        control->CFdtActiveXImpl::Init(com::Bstr(L"id"), com::Bstr(functionCall), dtm->GetUnknown(), &initialized);
    PumpPending();
    return result;
}

void FrameworkFixture::Open(const std::wstring& layout)
{
    // Must be set before Init, because CreateViews reads it.
    model.layout = layout;
    Host();
    com::Check(Init());
    model.TakeLog();
}

HRESULT FrameworkFixture::Notify(UpdateId id, const std::wstring& text)
{
    return control->UpdateUI(static_cast<long>(id), com::Variant(text));
}

HWND FrameworkFixture::ViewWindow(ViewId viewId)
{
    const IApplicationView* view = Controller().GetView(viewId);
    return view != nullptr ? view->GetWindowHandle() : nullptr;
}

} // namespace test
