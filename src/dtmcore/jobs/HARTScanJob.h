#pragma once

#include "dtmbaselibrary/communication/JobScanBase.h"
#include "interfaces/Quelbridge.h"
#include "modemaccess/GeneralComponentsFactory.h"
#include "scanlist/ScanDeviceIdentification.h"

// Scans the loop for the frame. It keeps the request thread for the whole scan.
class CHARTScanJob final : public CJobScanBase, private IScanCallback
{
public:
    CHARTScanJob(IProgressNotification* progress, CGeneralComponentsFactory& factory, IJobEnvironment& environment,
                 IDTMNotification* notification)
        : CJobScanBase(environment, notification), m_progress(progress), m_factory(factory)
    {}

    void Initialize(const std::wstring& invokeId, const std::wstring& request);

private:
    void DoExecute() override;
    bool IsCancelled() override { return CJobScanBase::IsCancelled(); }

    // None when the scan did not come to its end.
    std::vector<CScanDeviceIdentification> FindDevices();
    void EndProgress() const;

    const com::Ptr<IProgressNotification> m_progress;
    CGeneralComponentsFactory& m_factory;
};
