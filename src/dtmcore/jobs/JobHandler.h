#pragma once

#include "driver/IHARTDriverCallBack.h"
#include "dtmbaselibrary/communication/JobHandlerBase.h"
#include "dtmcore/jobs/OnlineStateKeeper.h"
#include "dtmcore/jobs/ProgressAdapter.h"

#include <span>

class CAddressMapping;
class CGeneralComponentsFactory;
class IHARTModemAccess;

// The job handler of the HART channel. It runs while the modem is open.
class CJobHandler final : public CJobHandlerBase, private IHARTDriverCallBack
{
public:
    // Both are the DTM, which outlives the handler.
    CJobHandler(IDTMStatus& owner, IDTMNotification& notification);

    // For the frame's thread. The factory and the mapping outlive the handler. Throws a standard exception when the
    // modem cannot be set up from the factory's settings.
    void OpenModem(CGeneralComponentsFactory* factory, CAddressMapping* mapping);
    // The caller's messages are served meanwhile. Harmless when the modem is not open, and needed before the handler
    // is destroyed when it is. From inside one of the handler's own answers or events it closes the modem but cannot
    // wait for the jobs: it then gives false, and has to be repeated later or on another thread.
    bool CloseModem();

    void AbortAll(bool notify) override;

private:
    Counted<IJob> CreateConnectJob(IFdtCommunicationEvents* events, const std::wstring& invokeId,
                                   const std::wstring& request, const std::wstring& protocolId, long) override;
    Counted<IJob> CreateDisconnectJob(const std::wstring& invokeId, const std::wstring& request, long) override;
    Counted<IJob> CreateTransactionJob(const std::wstring& invokeId, const std::wstring& request, long) override;
    Counted<IJob> CreateScanJob(const std::wstring& invokeId, const std::wstring& request, long) override;
    Counted<IJob> CreateBurstTransactionJob(const std::wstring& invokeId, const std::wstring& reference,
                                            std::span<const std::uint8_t> frame);

    void OnConnectionClosed(const std::wstring& reference) override;

    // On the driver's reader thread.
    void OnBurstFrame(LongAddress address, const unsigned char* frame, unsigned int length) override;
    void PassBurstFrameTo(const std::wstring& reference, std::span<const std::uint8_t> frame);

    void SetUpModem(IHARTModemAccess& modem);

    IDTMNotification& m_notification;
    COnlineStateKeeper m_onlineState;
    CGeneralComponentsFactory* m_factory = nullptr;
    CAddressMapping* m_mapping = nullptr;
    std::atomic<IHARTModemAccess*> m_modem = nullptr;
    com::Ptr<CProgressAdapter> m_progress;
};
