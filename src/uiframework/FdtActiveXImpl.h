#pragma once

#include "platform/com/Variant.h"
#include "uiframework/areas/ActionArea.h"
#include "uiframework/areas/IdentificationArea.h"
#include "uiframework/areas/NavigationArea.h"
#include "uiframework/areas/StatusArea.h"
#include "uiframework/areas/ToolbarArea.h"
#include "uiframework/DialogMessageHook.h"
#include "uiframework/FdtSplitterWindow.h"
#include "uiframework/IconCache.h"
#include "uiframework/TextProvider.h"
#include "uiframework/ToolTipRelay.h"
#include "uiframework/UIController.h"

#include <deque>
#include <optional>

// The base of every control built on the framework, beside its composite-control base: it speaks the FDT control
// protocol with the DTM and owns the areas and the controller. Everything runs on the control's thread.
//
// The control owns its edit model, forwards its three COM methods to the ones here, and offers each message of its
// window to HandleControlMessage first.
class CFdtActiveXImpl
{
public:
    CFdtActiveXImpl(const CFdtActiveXImpl&) = delete;
    CFdtActiveXImpl& operator=(const CFdtActiveXImpl&) = delete;
    virtual ~CFdtActiveXImpl();

    void SetEditModel(IUIEditModel* editModel) { m_editModel = editModel; }
    // The name under which Init registers the control, and by which the DTM addresses it.
    void SetControlName(const std::wstring& name) { m_controlName = name; }

    // The bodies of IDtmActiveXControl and IUpdateUI. Init needs the control's window; when it fails, the control is
    // not left registered.
    HRESULT Init(BSTR invokeId, BSTR functionCall, IUnknown* dtm, VARIANT_BOOL* result) noexcept;
    HRESULT PrepareToRelease(VARIANT_BOOL* result) noexcept;
    HRESULT UpdateUI(long updateId, const VARIANT& data) noexcept;

protected:
    // The vocabulary says which views, layouts and controls this control's layout descriptions may name.
    explicit CFdtActiveXImpl(const CLayoutVocabulary& vocabulary = CLayoutVocabulary::GetInstance());

    win::Result HandleControlMessage(const win::Message& message);

    virtual void ShowUI();
    virtual void ApplyDtmInfo();
    virtual com::Ptr<IUnknown> GetControlUnknown() = 0;
    virtual HWND GetControlWindow() const = 0;

    // On, a notification that arrives while an event is being dispatched is put off by one turn of the message loop.
    void SetDeferUpdates(bool defer) { m_deferUpdates = defer; }

private:
    struct UpdateUIInfo
    {
        UpdateId id;
        com::Variant data;
    };

    bool Register(IUnknown* control);
    void Disconnect();
    std::wstring FetchDtmInfo() const;

    void OnInitDialog();
    void CreateAreas();
    void OnSize();
    void ApplyDividerPosition();
    void OnDestroy();
    static LRESULT OnEraseBkgnd() { return TRUE; } // the areas cover the whole window
    void OnToolTipText(NMTTDISPINFOW& request);
    void OnReplayUpdate();
    win::Result ReflectToAreas(const win::Message& message);

    // Declared first, so that they outlast the windows that use them.
    CTextProvider m_textProvider;
    CDialogMessageHook m_dialogHook;
    std::optional<CIconCacheUse> m_iconCache;
    std::optional<CToolTipRelayUse> m_toolTipRelay;

    CFdtSplitterWindow m_splitter;
    CNavigationArea m_navigationArea;
    CStatusArea m_statusArea;
    CIdentificationArea m_identificationArea;
    CActionArea m_actionArea;
    CToolbarArea m_toolbarArea;
    bool m_areasCreated = false;
    CUIController m_controller;

    com::Ptr<IUnknown> m_dtm;
    std::wstring m_invokeId;
    std::wstring m_functionCall;
    std::wstring m_controlName;
    bool m_registered = false;
    IUIEditModel* m_editModel = nullptr;

    std::deque<UpdateUIInfo> m_deferredUpdates;
    bool m_deferUpdates = false;
};
