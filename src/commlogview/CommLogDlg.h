#pragma once

#include "interfaces/Satellite.h"
#include "platform/com/Ptr.h"
#include "uiframework/views/ApplicationViewBase.h"

// The view that collects the log texts in a read-only box. Used on the control's thread.
class CCommLogDlg final : public CApplicationViewBase
{
public:
    CCommLogDlg();

    void SetDtmServices(com::Ptr<IDTMBaseServices> services) { m_services = std::move(services); }

    // Adds nothing of its own, not even a line break.
    void Append(const std::wstring& text);
    void Clear();

    // Asks the user for a file and writes the log to it; a failure goes to the DTM. The frame may close the control
    // while the user is being asked, so this object may be gone on return.
    void Save();

private:
    win::Result HandleMessage(const win::Message& message) override;
    void SetUpLogBox();
    void FitLogBox(SIZE client);
    void Replace(LONG first, LONG last, const std::wstring& text);
    void ReportError(std::wstring_view key) const;

    HWND m_logBox = nullptr;
    com::Ptr<IDTMBaseServices> m_services;
};
