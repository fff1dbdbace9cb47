#pragma once

#include "dtmbaselibrary/foundation/ProgressTicker.h"

#include <string>

// The events that the DTM raises at the frame application, from any thread and in any state. An event
// that the frame does not offer is dropped; one that fails is logged and not reported to the raiser.
class IDTMNotification : public IProgressSink
{
public:
    virtual ~IDTMNotification() = default;

    virtual void SignalParameterChanged() = 0;
    // True when the frame accepted. The frame may save the data set before this returns.
    virtual bool SignalSaveRequest() = 0;
    virtual void SignalFunctionChanged() = 0;
    virtual void SignalFunctionFinished(const std::wstring& invokeId, bool success) = 0;
    virtual void SingalApplicationClosed(const std::wstring& invokeId) = 0;
    virtual void SignalPreparedToRelease() = 0;
    virtual void SignalScanResponse(const std::wstring& invokeId, const std::wstring& response) = 0;
    virtual void SignalError(const std::wstring& message) = 0;
    virtual void SignalOnlineStateChanged(bool online) = 0;
    virtual void SignalPreparedToReleaseCommunication() = 0;
    void SignalProgress(const std::wstring& title, short percentage, bool show) override = 0;

    // A successful transfer first marks the data set as all loaded and publishes it, which may throw.
    virtual void SignalUploadFinished(const std::wstring& invokeId, bool success) = 0;
    virtual void SignalDownloadFinished(const std::wstring& invokeId, bool success) = 0;

    // With check set, nothing is sent for a function that is unknown or not printable.
    virtual void SignalPrint(int functionId, bool check) = 0;
    // Opens or closes a transaction; true when the frame agreed.
    virtual bool SignalAuditTrailTransaction(bool start) = 0;
    virtual void SignalAuditTrailEvent(const std::wstring& document) = 0;

    // Both texts go to the frame, the second also to the explorer view's control.
    virtual void SignalExplorerViewEventA(const std::wstring& first, const std::wstring& second) = 0;
    virtual void SignalExplorerViewEventB(const std::wstring& first, const std::wstring& second) = 0;
    virtual void SignalExplorerViewEventC(const std::wstring& first, const std::wstring& second) = 0;
};
