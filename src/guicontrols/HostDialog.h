#pragma once

#include "guicontrols/GuiFunction.h"
#include "interfaces/Quelview.h"
#include "interfaces/Satellite.h"
#include "platform/com/Ptr.h"
#include "uiframework/views/ApplicationViewBase.h"

// The GUI adapter's one view: it hosts the function's control, connects it to the DTM and enables it by the DTM's
// state, the user's right to edit and the private-dialog permission. Used on the adapter's thread.
class CHostDialog final : public CApplicationViewBase
{
public:
    CHostDialog(GuiFunction function, std::wstring stateText, com::Ptr<IDTMBaseServices> services,
                com::Ptr<IDispatch> callback);
    ~CHostDialog() override;

    void SetState(const std::wstring& stateText, bool privateDialogsAllowed);

    // The hosted control; null when it could not be had, and once it is destroyed.
    com::Ptr<IUnknown> Child() const { return m_child; }
    void DestroyChild();

    // Has the hosted control write its changes; false when one was refused. This dialog may be gone on return.
    bool ApplyChild() const;

    void RefreshControls() override;
    void Deactivate() override;

private:
    struct Hosting;
    static const Hosting* FindHosting(GuiFunction function);

    win::Result HandleMessage(const win::Message& message) override;
    bool CreateChild(const Hosting& hosting);
    void AddButtons(GuiAction last);
    void ConnectChild();
    void StartLiveList();
    void FitChild();

    const GuiFunction m_function;
    std::wstring m_stateText;
    bool m_privateDialogsAllowed = true;
    const com::Ptr<IDTMBaseServices> m_services;
    const com::Ptr<IDispatch> m_callback;

    win::UniqueWindow m_hostWindow;
    com::Ptr<IUnknown> m_child;
    SIZE m_minimumSize{};
};
