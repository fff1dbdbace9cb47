// What the DTM's user interfaces ask of it.

#include "dtmbaselibrary/frame/DataSetLock.h"
#include "dtmcore/DTMCoreImpl.h"
#include "dtmcore/Help.h"
#include "dtmcore/ScanWorker.h"
#include "interfaces/DtmRequests.h"
#include "interfaces/QuelcoreInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace {

using com::ToString;

HRESULT OkIf(bool done)
{
    // Folds a plain refusal and a logged exception into the same E_FAIL, so callers of the methods
    // that use it cannot tell them apart.
    return done ? S_OK : E_FAIL;
}

} // namespace

// ---- Settings ----

HRESULT CDTMCoreImpl::GetValue(BSTR settingId, BSTR* value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    // A setting without a value is no error: the caller gets S_OK and the null that was put into
    // the result beforehand.
    return com::Guard([&] {
        const auto text = m_settings.GetValue(settingId);
        return text ? com::ReturnText(value, *text) : S_OK;
    });
}

HRESULT CDTMCoreImpl::SetValue(BSTR settingId, BSTR value)
{
    return com::Guard([&] { m_settings.SetValue(settingId, value); });
}

HRESULT CDTMCoreImpl::GetComPort(BSTR* port)
{
    // Unlike GetValue, this gives an empty text and not null when no port is set.
    return com::Guard([&] { return com::ReturnText(port, m_settings.GetValue(HartSetting::kPort).value_or(L"")); });
}

HRESULT CDTMCoreImpl::SendSaveRequest()
{
    // The stored text is updated before the lock is taken, so PublishAll sends the current
    // settings. The caller gets S_OK even if the lock is refused or the work fails; a failure
    // shows only in the log.
    LogFailures(L"CDTMCoreImpl::SendSaveRequest", Tag(), [&] {
        m_settings.UpdateStoredText();
        if (const CDataSetLock lock{*this})
            lock.PublishAll();
    });
    return S_OK;
}

// ---- Children ----

HRESULT CDTMCoreImpl::GetDeviceDtmSystemTag(BSTR* systemTag)
{
    const std::wstring& current = m_children.GetCurrentSystemTag();
    // No current child gives a null system tag here, whereas the tag and the address answer E_FAIL
    // in that case.
    return current.empty() ? com::Return(systemTag, nullptr) : com::ReturnText(systemTag, current);
}

HRESULT CDTMCoreImpl::GetDeviceDtmTag(BSTR* tag)
{
    if (!tag)
        return E_POINTER;
    *tag = nullptr;
    return ReportFailures(L"CDTMCoreImpl::GetDeviceDtmTag", Tag(), [&] {
        const auto current = m_children.GetCurrentTag();
        return current ? com::ReturnText(tag, *current) : E_FAIL;
    });
}

HRESULT CDTMCoreImpl::SetDeviceDtmTag(BSTR systemTag, BSTR tag)
{
    // An exception is logged and counts as false, the same as a child that could not be changed.
    return OkIf(LogFailuresOr(false, L"CDTMCoreImpl::SetDeviceDtmTag", Tag(),
                              [&] { return m_children.SetTag(ToString(systemTag), ToString(tag)); }));
}

HRESULT CDTMCoreImpl::GetDeviceDtmAddress(short* address)
{
    if (!address)
        return E_POINTER;
    return ReportFailures(L"CDTMCoreImpl::GetDeviceDtmAddress", Tag(), [&] {
        const auto current = m_children.GetCurrentAddress();
        // Without a current child the caller's variable is not written.
        return current ? com::Return(address, *current) : E_FAIL;
    });
}

HRESULT CDTMCoreImpl::SetDeviceDtmAddress(BSTR systemTag, short address)
{
    return OkIf(LogFailuresOr(false, L"CDTMCoreImpl::SetDeviceDtmAddress", Tag(),
                              [&] { return m_children.SetAddress(ToString(systemTag), address); }));
}

HRESULT CDTMCoreImpl::UpdateEditChildDTMAddrDlg(IDispatch* dialog, BSTR excludedSystemTag)
{
    return ReportFailures(L"CDTMCoreImpl::UpdateEditChildDTMAddrDlg", Tag(),
                          [&] { m_children.UpdateDialog(dialog, ToString(excludedSystemTag)); });
}

HRESULT CDTMCoreImpl::ChangeChildDTMAddr(short oldAddress, BSTR tag, BSTR deviceType, BSTR manufacturer,
                                         short newAddress)
{
    return ReportFailures(L"CDTMCoreImpl::ChangeChildDTMAddr", Tag(), [&] {
        // The interface gives no system tag, so the row has to be recognised by its other fields.
        // The address is compared as text, which is why an old address of 5 is passed as "5".
        const ChildDTMProp row{
            .systemTag = {},
            .tag = ToString(tag),
            .address = std::to_wstring(oldAddress),
            .deviceType = ToString(deviceType),
            .manufacturer = ToString(manufacturer),
        };
        return OkIf(m_children.ChangeAddress(row, newAddress));
    });
}

// ---- The loop ----

HRESULT CDTMCoreImpl::Scan(IDispatch* scanEvents)
{
    if (!scanEvents)
        return E_POINTER;
    return ReportFailures(L"CDTMCoreImpl::Scan", Tag(), [&] {
        IHARTFunctions* functions = m_factory.GetFunctions();
        if (!functions)
            return E_FAIL;
        // The checks run in a fixed order: a null argument gives E_POINTER, missing HART functions
        // E_FAIL, and an object without IScanEvents E_INVALIDARG.
        const auto receiver = com::Query<IScanEvents>(scanEvents);
        if (!receiver)
            return E_INVALIDARG;
        // The functions belong to this object's factory, and log through this object.
        StartScanWorker({shared_from_this(), functions}, *receiver);
        // Says only that the worker was started. The scan itself goes on after this call returns.
        return S_OK;
    });
}

// Failure shows in two places. Missing functions or a null status give a failing HRESULT, while a
// change of address that did not work gives S_OK with VARIANT_FALSE in the status.
HRESULT CDTMCoreImpl::SetDeviceAddress(short oldAddress, short newAddress, VARIANT_BOOL* status)
{
    IHARTFunctions* functions = m_factory.GetFunctions();
    if (!functions)
        return E_FAIL;
    if (!status)
        return E_POINTER;
    *status = com::ToVariantBool(LogFailuresOr(false, L"CDTMCoreImpl::SetDeviceAddress", Tag(),
                                               [&] { return functions->SetDeviceAddress(oldAddress, newAddress); }));
    return S_OK;
}

// ---- Small services ----

HRESULT CDTMCoreImpl::ShowHelp(BSTR functionId)
{
    LogFailures(L"CDTMCoreImpl::ShowHelp", Tag(), [&] {
        // Where private dialogs are not allowed, the request is dropped and the caller still gets
        // S_OK.
        if (IsPrivateDialogEnabled())
            ShowHelpOfFunction(ToString(functionId));
    });
    return S_OK;
}

HRESULT CDTMCoreImpl::IsPrivateDialogEnabled(VARIANT_BOOL* enabled)
{
    // The inner call takes no argument and so picks the base class's method. The using declaration
    // in the class keeps it visible; without it, this overload would hide it.
    return com::Guard([&] { return com::Return(enabled, com::ToVariantBool(IsPrivateDialogEnabled())); });
}

bool CDTMCoreImpl::Callback_SetItem(const std::wstring& name, const VARIANT& value)
{
    // User interfaces send their requests as a name with a value. The row number is converted to a
    // 32-bit integer first, so the text "3" selects row 3. A name that is not listed is ignored.
    LogFailures(L"CDTMCoreImpl::Callback_SetItem", Tag(), [&] {
        if (name == DtmRequest::kReleaseAddressList)
            m_children.ReleaseDialog();
        else if (name == DtmRequest::kSelectAddressRow)
            m_children.SelectRow(com::ChangeType(value, VT_I4).lVal);
        else if (name == DtmRequest::kSignalError)
            SignalError(ToString(value));
    });
    // The answer is true for unknown names and after a logged failure as well.
    return true;
}
