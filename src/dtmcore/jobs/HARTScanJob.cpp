#include "dtmcore/jobs/HARTScanJob.h"

#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/frame/IDTMNotification.h"
#include "dtmcore/jobs/HartModem.h"
#include "dtmcore/jobs/ScanDocuments.h"
#include "platform/com/Bstr.h"
#include "platform/Text.h"
#include "scanlist/ScanDeviceIdentificationList.h"

void CHARTScanJob::Initialize(const std::wstring& invokeId, const std::wstring& request)
{
    constexpr bool kCancellable = true;
    InitializeBase(invokeId, request, kCancellable);
}

void CHARTScanJob::DoExecute()
{
    const bool topology = GetScanMode() == ScanMode::None;
    std::wstring answer;
    try {
        const auto devices = FindDevices();
        answer = topology ? WriteTopologyScan(devices) : WriteScanIdentifications(devices);
        if (devices.empty())
            EndProgress();
    } catch (...) {
        // The topology document cannot tell a failure from an empty loop, so the reason has to be in the log.
        LogCurrentException(L"CHARTScanJob::DoExecute", Environment().QueryOwner());
        EndProgress();
        answer = topology ? WriteTopologyScan({}) : FailedScanIdentifications();
    }
    SetResponse(std::move(answer));
}

std::vector<CScanDeviceIdentification> CHARTScanJob::FindDevices()
{
    IHARTFunctions& functions = Required(m_factory.GetFunctions());
    com::Bstr result;
    bool done = false;
    if (GetScanMode() == ScanMode::AddressRanges) {
        const AddressRange& range = GetAddressRanges().front();
        const std::uint8_t first = CConversions::StringToByte(range.begin);
        const std::uint8_t last = CConversions::StringToByte(range.end);
        done = functions.ScanAddressRange(first, last, this, m_progress.Get(), result.Put());
    } else {
        done = functions.Scan(this, m_progress.Get(), result.Put());
    }

    std::vector<CScanDeviceIdentification> devices;
    int count = 0;
    if (done && !CScanDeviceIdentificationList().GetScanResultList(Narrow(result.View()).c_str(), devices, count))
        throw CBaseException(L"CHARTScanJob::FindDevices", ErrorCode::UnexpectedResponse, result.View());
    return devices;
}

void CHARTScanJob::EndProgress() const
{
    constexpr short kComplete = 100;
    Notification()->SignalProgress({}, kComplete, false);
}
