#include "dtmcore/jobs/JobHandler.h"

#include "dtmcore/jobs/AddressMapping.h"
#include "dtmcore/jobs/BurstConnection.h"
#include "dtmcore/jobs/HARTBurstTransactionJob.h"
#include "dtmcore/jobs/HARTConnectJob.h"
#include "dtmcore/jobs/HARTDisconnectJob.h"
#include "dtmcore/jobs/HartModem.h"
#include "dtmcore/jobs/HARTScanJob.h"
#include "dtmcore/jobs/HARTTransactionJob.h"
#include "platform/Text.h"

#include <cstdlib>

namespace {

constexpr bool kSingleThreadedApartments = true;

} // namespace

CJobHandler::CJobHandler(IDTMStatus& owner, IDTMNotification& notification)
    : CJobHandlerBase(owner, kSingleThreadedApartments), m_notification(notification), m_onlineState(owner)
{}

void CJobHandler::OpenModem(CGeneralComponentsFactory* factory, CAddressMapping* mapping)
{
    if (!CloseModem())
        throw std::runtime_error("The previous communication has not ended yet.");

    m_factory = &Required(factory);
    m_mapping = &Required(mapping);
    m_progress = com::Make<CProgressAdapter>();
    m_progress->SetStatusSink(&m_notification);

    IHARTModemAccess& modem = ModemOf(*m_factory);
    m_modem = &modem;
    try {
        SetUpModem(modem);
        modem.Open();
        Start();
    } catch (...) {
        // The frame will not ask to release a communication that it was refused.
        CloseModem();
        throw;
    }
}

void CJobHandler::SetUpModem(IHARTModemAccess& modem)
{
    using namespace HartSetting;
    const auto text = [this](const wchar_t* key) { return Widen(SettingOf(*m_factory, key)); };
    const auto number = [this](const wchar_t* key) { return std::atoi(SettingOf(*m_factory, key).c_str()); };

    if (modem.Setup(text(kPort).c_str(), text(kAccessMode) != kDirect, !IsPrimaryMaster(*m_factory), number(kPreambles),
                    number(kRetries), number(kScanStartAddress), number(kScanEndAddress), this) != 0)
        throw std::runtime_error("Modem configuation failed, mainly reason is the HART modem is not plugged in.");
}

bool CJobHandler::CloseModem()
{
    // Otherwise the next waiting transaction would run into the closed modem and abort its connection.
    RefuseRequests();
    if (IHARTModemAccess* modem = m_modem.exchange(nullptr))
        modem->Close();
    if (IsWaitingForCaller())
        return false;

    Stop();
    if (m_mapping) {
        m_mapping->Clear();
        m_onlineState.OnAllClosed();
    }
    return true;
}

// Connections whose clients are not told must not keep the DTM online either.
void CJobHandler::AbortAll(bool notify)
{
    const std::vector<std::wstring> references = GetConnectionList().GetAllConnections();
    CJobHandlerBase::AbortAll(notify);
    for (const std::wstring& reference : references)
        OnConnectionClosed(reference);
}

Counted<IJob> CJobHandler::CreateConnectJob(IFdtCommunicationEvents* events, const std::wstring& invokeId,
                                            const std::wstring& request, const std::wstring&, long)
{
    const auto job = MakeCounted<CHARTConnectJob>(Required(m_factory), Required(m_mapping), *this, m_onlineState);
    job->Initialize(invokeId, request, events);
    return job;
}

Counted<IJob> CJobHandler::CreateDisconnectJob(const std::wstring& invokeId, const std::wstring& request, long)
{
    const auto job = MakeCounted<CHARTDisconnectJob>(Required(m_mapping), *this, m_onlineState);
    job->Initialize(invokeId, request);
    return job;
}

Counted<IJob> CJobHandler::CreateTransactionJob(const std::wstring& invokeId, const std::wstring& request, long)
{
    const auto job = MakeCounted<CHARTTransactionJob>(Required(m_factory), Required(m_mapping), *this);
    job->ParseRequest(invokeId, request);
    return job;
}

Counted<IJob> CJobHandler::CreateScanJob(const std::wstring& invokeId, const std::wstring& request, long)
{
    m_progress->ResetCancel();
    const auto job = MakeCounted<CHARTScanJob>(m_progress.Get(), Required(m_factory), *this, &m_notification);
    job->Initialize(invokeId, request);
    return job;
}

Counted<IJob> CJobHandler::CreateBurstTransactionJob(const std::wstring& invokeId, const std::wstring& reference,
                                                     std::span<const std::uint8_t> frame)
{
    const auto job = MakeCounted<CHARTBurstTransactionJob>(*this);
    job->DecodeFrame(invokeId, reference, frame);
    return job;
}

void CJobHandler::OnConnectionClosed(const std::wstring& reference)
{
    m_mapping->Erase(reference);
    m_onlineState.OnAborted(reference);
}

void CJobHandler::OnBurstFrame(LongAddress address, const unsigned char* frame, unsigned int length)
{
    const Location location(L"CJobHandler::OnBurstFrame");
    Guarded(location, [&] {
        for (const std::wstring& reference : m_mapping->KeysForAddress(address))
            Guarded(location, [&] { PassBurstFrameTo(reference, {frame, length}); });
    });
}

void CJobHandler::PassBurstFrameTo(const std::wstring& reference, std::span<const std::uint8_t> frame)
{
    const auto connection = GetConnectionList().FindConnection(reference);
    auto* burst = dynamic_cast<CBurstConnection*>(connection.Get());
    if (!burst)
        return;
    burst->SignalBurstFrame();
    if (burst->IsSubscribed())
        EnqueueJob(CreateBurstTransactionJob(burst->GetSubscriberInvokeId(), reference, frame).Get());
}
