#pragma once

#include "tools/frame/DeviceDtm.h"
#include "tools/frame/TempFolder.h"

#include <set>

namespace frame {

// The frame's side of FDT as one COM object: com::Make<Container>(). It belongs to the apartment that made it, which
// has to pump for calls from other threads to arrive. Recorder says how to read its calls and change its answers.
class Container : public Recorder,
                  public com::Dual<IFdtContainer, kFdtLibrary>,
                  public com::Dual<IFdtTopology, kFdtLibrary>,
                  public com::Dual<IFdtActiveX, kFdtLibrary>,
                  public com::Dual<IFdtDialog, kFdtLibrary>,
                  public com::Dual<IDtmEvents, kFdtLibrary>,
                  public com::Dual<IDtmEvents2, kFdtLibrary>,
                  public com::Dual<IScanResponseFrame, kFdtLibrary>,
                  public com::Dual<IDtmAuditTrailEvents, kFdtLibrary>,
                  public com::Dual<IExplorerViewFrame, kFdtLibrary>
{
public:
    using Interfaces =
        com::InterfaceMap<IFdtContainer, com::Via<IDispatch, IFdtContainer>, IFdtTopology, IFdtActiveX, IFdtDialog,
                          IDtmEvents, IDtmEvents2, IScanResponseFrame, IDtmAuditTrailEvents, IExplorerViewFrame>;

    // An FDT 1.2 frame offers neither IDtmEvents2 nor IScanResponseFrame.
    explicit Container(Version version = Version::Fdt121);

    // Whether a DTM holds the lock of its data set.
    bool IsLocked() const { return !m_locks.empty(); }

    // GetXMLSchemaPath answers this folder, until another path is set. It starts without schemas.
    const TempFolder& Schemas() const { return m_schemas; }
    void SetSchemaPath(std::wstring path) { m_schemaPath = std::move(path); }

    void SetDialogAnswer(std::wstring answer) { m_dialogAnswer = std::move(answer); }

    // Changes the topology without telling any channel. A child without a channel path is below every channel.
    com::Ptr<DeviceDtm> AddChild(const DeviceDescription& device = {}, std::wstring channelPath = {});
    void AddChild(com::Ptr<DeviceDtm> child, std::wstring channelPath = {});
    bool RemoveChild(std::wstring_view systemTag);
    com::Ptr<DeviceDtm> FindChild(std::wstring_view systemTag) const;

    // How many more children GetDtmForSystemTag has handed out than ReleaseDtmForSystemTag has taken back.
    int ChildrenOnLoan() const { return m_childrenOnLoan; }

    // IFdtContainer
    STDMETHODIMP SaveRequest(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP LockDataSet(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP UnlockDataSet(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP GetXMLSchemaPath(BSTR* path) override;

    // IFdtTopology
    STDMETHODIMP GetChildNodes(BSTR systemTag, BSTR channelPath, BSTR* children) override;
    STDMETHODIMP CreateChild(BSTR deviceType, BSTR channelPath, BSTR* answer) override;
    STDMETHODIMP DeleteChild(BSTR systemTag, BSTR channelPath, VARIANT_BOOL* result) override;
    STDMETHODIMP GetDtmForSystemTag(BSTR systemTag, IDtm** dtm) override;
    STDMETHODIMP ReleaseDtmForSystemTag(BSTR systemTag, VARIANT_BOOL* result) override;

    // IFdtActiveX
    STDMETHODIMP OpenActiveXControlRequest(BSTR systemTag, BSTR functionCall, VARIANT_BOOL* result) override;
    STDMETHODIMP CloseActiveXControlRequest(BSTR invokeId, VARIANT_BOOL* result) override;

    // IFdtDialog
    STDMETHODIMP UserDialog(BSTR systemTag, BSTR userMessage, BSTR* answer) override;

    // IDtmEvents
    STDMETHODIMP OnParameterChanged(BSTR systemTag, BSTR parameter) override;
    STDMETHODIMP OnErrorMessage(BSTR systemTag, BSTR message) override;
    STDMETHODIMP OnProgress(BSTR systemTag, BSTR title, short percent, VARIANT_BOOL show) override;
    STDMETHODIMP OnUploadFinished(BSTR invokeId, VARIANT_BOOL success) override;
    STDMETHODIMP OnDownloadFinished(BSTR invokeId, VARIANT_BOOL success) override;
    STDMETHODIMP OnApplicationClosed(BSTR invokeId) override;
    STDMETHODIMP OnFunctionChanged(BSTR systemTag) override;
    STDMETHODIMP Unused8() override { return E_NOTIMPL; }
    STDMETHODIMP OnPrint(BSTR systemTag, BSTR functionCall) override;
    STDMETHODIMP Unused10() override { return E_NOTIMPL; }
    STDMETHODIMP OnOnlineStateChanged(BSTR systemTag, VARIANT_BOOL online) override;
    STDMETHODIMP OnPreparedToRelease(BSTR systemTag) override;
    STDMETHODIMP OnPreparedToReleaseCommunication(BSTR systemTag) override;
    STDMETHODIMP OnInvokedFunctionFinished(BSTR invokeId, VARIANT_BOOL success) override;
    STDMETHODIMP OnScanResponse(BSTR invokeId, BSTR response) override;

    // IDtmEvents2
    STDMETHODIMP OnStateChanged(BSTR systemTag, BSTR transition) override;

    // IScanResponseFrame
    STDMETHODIMP OnProtocolScanResponse(BSTR invokeId, BSTR response) override;

    // IDtmAuditTrailEvents
    STDMETHODIMP OnStartTransaction(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP OnAuditTrailEvent(BSTR systemTag, BSTR logEntry) override;
    STDMETHODIMP OnEndTransaction(BSTR systemTag, VARIANT_BOOL* result) override;

    // IExplorerViewFrame
    STDMETHODIMP OnExplorerViewEventA(BSTR first, BSTR second) override;
    STDMETHODIMP Unused2() override { return E_NOTIMPL; }
    STDMETHODIMP OnExplorerViewEventC(BSTR first, BSTR second) override;
    STDMETHODIMP OnExplorerViewEventB(BSTR first, BSTR second) override;

private:
    struct Child
    {
        com::Ptr<DeviceDtm> dtm;
        std::wstring channelPath;
    };

    TempFolder m_schemas;
    std::wstring m_schemaPath = m_schemas.Path();
    std::wstring m_dialogAnswer;
    std::set<std::wstring> m_locks;
    std::vector<Child> m_children;
    int m_childrenCreated = 0;
    int m_childrenOnLoan = 0;
};

} // namespace frame
