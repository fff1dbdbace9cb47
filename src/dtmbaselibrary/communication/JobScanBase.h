#pragma once

#include "dtmbaselibrary/communication/CommonJobBase.h"

#include <vector>

class IDTMNotification;

enum class ScanMode
{
    // The scan of FDT 1.2, which has no request document.
    None = 0,
    AllAddresses = 1,
    OpenGui = 2,
    AddressRanges = 3,
};

// As the request writes it.
struct AddressRange
{
    std::wstring begin;
    std::wstring end;
};

// A job that scans the bus and answers the frame. While it runs, any thread may cancel it; it then answers nothing.
class CJobScanBase : public CCommonJobBase
{
public:
    void Execute() final;
    void SendResponse() final;

    // False unless a scan of that job handler is running under this invoke id and can be cancelled.
    static bool CancelRunningScan(const IJobEnvironment& environment, const std::wstring& invokeId);

    bool IsCancellable() const { return m_cancellable; }
    bool IsCancelled() const { return m_cancelled; }
    void Cancel() { m_cancelled = true; }

protected:
    CJobScanBase(IJobEnvironment& environment, IDTMNotification* notification)
        : CCommonJobBase(environment), m_notification(notification)
    {}

    // The scan. It ends with SetResponse, or throws.
    virtual void DoExecute() = 0;

    void InitializeBase(const std::wstring& invokeId, const std::wstring& request, bool cancellable);
    void SetResponse(std::wstring response);

    ScanMode GetScanMode() const { return m_mode; }
    const std::vector<AddressRange>& GetAddressRanges() const { return m_ranges; }
    const std::wstring& GetBusCategory() const { return m_busCategory; }
    // Never null inside DoExecute.
    IDTMNotification* Notification() const { return m_notification; }

private:
    static void RegisterRunningScan(CJobScanBase* job);
    static void UnregisterRunningScan(CJobScanBase* job) noexcept;

    void ParseScanRequest(const std::wstring& request);
    void AnswerFailure(const Location& location);

    IDTMNotification* const m_notification;
    bool m_cancellable = false;
    std::atomic<bool> m_cancelled = false;
    std::wstring m_invokeId;
    std::wstring m_response;
    ScanMode m_mode = ScanMode::None;
    std::vector<AddressRange> m_ranges;
    std::wstring m_busCategory;
};
