/*
 * Plays the frame for DTMs and answers their calls from a small topology held in memory. The COM
 * methods hand a Call value and their arguments to Serve or ServeText, and those that read or
 * change state add a lambda for that work. AddChild, RemoveChild and FindChild work on the same
 * list of children as the COM methods, so a change made from either side shows on the other. The
 * On... notifications leave the members of this class unchanged.
 */
#include "tools/frame/Container.h"

#include "platform/com/Bstr.h"
#include "tools/frame/Registration.h"

#include <algorithm>

namespace frame {

Container::Container(Version version)
{
    RegisterFdtTypeLibrary();
    // A DTM takes an entry with a protocol's id as the sign that the frame has that protocol's schemas.
    m_schemas.Write(kHartProtocol, {});
    if (version == Version::Fdt12) {
        Hide(__uuidof(IDtmEvents2));
        Hide(__uuidof(IScanResponseFrame));
    }
}

com::Ptr<DeviceDtm> Container::AddChild(const DeviceDescription& device, std::wstring channelPath)
{
    auto child = com::Make<DeviceDtm>(device);
    AddChild(child, std::move(channelPath));
    return child;
}

// Does not check for a tag already in use. With duplicates FindChild returns the first one added,
// while RemoveChild removes them all.
void Container::AddChild(com::Ptr<DeviceDtm> child, std::wstring channelPath)
{
    m_children.push_back({std::move(child), std::move(channelPath)});
}

bool Container::RemoveChild(std::wstring_view systemTag)
{
    return std::erase_if(m_children, [&](const Child& child) { return child.dtm->SystemTag() == systemTag; }) > 0;
}

com::Ptr<DeviceDtm> Container::FindChild(std::wstring_view systemTag) const
{
    const auto found =
        std::ranges::find_if(m_children, [&](const Child& child) { return child.dtm->SystemTag() == systemTag; });
    return found == m_children.end() ? nullptr : found->dtm;
}

STDMETHODIMP Container::SaveRequest(BSTR systemTag, VARIANT_BOOL* result)
{
    return Serve(Call::SaveRequest, {systemTag}, result);
}

STDMETHODIMP Container::LockDataSet(BSTR systemTag, VARIANT_BOOL* result)
{
    // The locks are a set of tags: a second lock by the same tag adds nothing, and one unlock
    // clears it. A lock held by one tag does not stop another tag from adding its own.
    return Serve(Call::LockDataSet, {systemTag}, result, [&] { m_locks.insert(com::ToString(systemTag)); });
}

STDMETHODIMP Container::UnlockDataSet(BSTR systemTag, VARIANT_BOOL* result)
{
    return Serve(Call::UnlockDataSet, {systemTag}, result, [&] { m_locks.erase(com::ToString(systemTag)); });
}

STDMETHODIMP Container::GetXMLSchemaPath(BSTR* path)
{
    return ServeText(Call::GetXMLSchemaPath, {}, path, [&] { return m_schemaPath; });
}

STDMETHODIMP Container::GetChildNodes(BSTR systemTag, BSTR channelPath, BSTR* children)
{
    return ServeText(Call::GetChildNodes, {systemTag, channelPath}, children, [&] {
        std::vector<std::wstring> systemTags;
        // The channel path alone selects the children; the system tag plays no part. For a channel
        // A, children added with an empty path or with A are listed, one added with B is not.
        for (const Child& child : m_children) {
            if (child.channelPath.empty() || child.channelPath == com::View(channelPath))
                systemTags.push_back(child.dtm->SystemTag());
        }
        return ChildListDocument(systemTags);
    });
}

STDMETHODIMP Container::CreateChild(BSTR deviceType, BSTR channelPath, BSTR* answer)
{
    return ServeText(Call::CreateChild, {deviceType, channelPath}, answer, [&] {
        // The counter only rises, so the tags run CREATED-1, CREATED-2, and a deleted child's
        // number is not used again. The device type has no effect on the child, whose description
        // sets nothing but the tag.
        const std::wstring systemTag = L"CREATED-" + std::to_wstring(++m_childrenCreated);
        AddChild({.systemTag = systemTag}, com::ToString(channelPath));
        return systemTag;
    });
}

STDMETHODIMP Container::DeleteChild(BSTR systemTag, BSTR channelPath, VARIANT_BOOL* result)
{
    // Matches by tag alone, so the child goes whichever channel path it was added with. Loans are
    // not looked at.
    return Serve(Call::DeleteChild, {systemTag, channelPath}, result, [&] {
        if (!RemoveChild(com::View(systemTag)))
            com::Raise(E_INVALIDARG);
    });
}

// Checks the pointer itself because Serve is given no result here, and clears it first so that the
// caller finds null when no child is handed out.
STDMETHODIMP Container::GetDtmForSystemTag(BSTR systemTag, IDtm** dtm)
{
    if (!dtm)
        return E_POINTER;
    *dtm = nullptr;
    return Serve(Call::GetDtmForSystemTag, {systemTag}, nullptr, [&] {
        const com::Ptr<DeviceDtm> child = FindChild(com::View(systemTag));
        if (!child)
            com::Raise(E_INVALIDARG);
        child.CopyTo(dtm);
        // Counts last, so an unknown tag, which raises before this, leaves the count as it was.
        ++m_childrenOnLoan;
    });
}

// Only lowers the count: the tag is not compared with earlier loans, and no COM reference is
// released. One loan and two releases give -1.
STDMETHODIMP Container::ReleaseDtmForSystemTag(BSTR systemTag, VARIANT_BOOL* result)
{
    return Serve(Call::ReleaseDtmForSystemTag, {systemTag}, result, [&] { --m_childrenOnLoan; });
}

STDMETHODIMP Container::OpenActiveXControlRequest(BSTR systemTag, BSTR functionCall, VARIANT_BOOL* result)
{
    return Serve(Call::OpenActiveXControlRequest, {systemTag, functionCall}, result);
}

STDMETHODIMP Container::CloseActiveXControlRequest(BSTR invokeId, VARIANT_BOOL* result)
{
    return Serve(Call::CloseActiveXControlRequest, {invokeId}, result);
}

STDMETHODIMP Container::UserDialog(BSTR systemTag, BSTR userMessage, BSTR* answer)
{
    return ServeText(Call::UserDialog, {systemTag, userMessage}, answer, [&] { return m_dialogAnswer; });
}

// Notifications like this have no answer to fill in, so Serve gets neither a result pointer nor a
// step. Keep the arguments in the order of the parameters: code that reads recorded calls picks
// them by position, as DeviceDtm::AwaitResponse does.
STDMETHODIMP Container::OnParameterChanged(BSTR systemTag, BSTR parameter)
{
    return Serve(Call::OnParameterChanged, {systemTag, parameter});
}

STDMETHODIMP Container::OnErrorMessage(BSTR systemTag, BSTR message)
{
    return Serve(Call::OnErrorMessage, {systemTag, message});
}

STDMETHODIMP Container::OnProgress(BSTR systemTag, BSTR title, short percent, VARIANT_BOOL show)
{
    return Serve(Call::OnProgress, {systemTag, title, percent, show});
}

STDMETHODIMP Container::OnUploadFinished(BSTR invokeId, VARIANT_BOOL success)
{
    return Serve(Call::OnUploadFinished, {invokeId, success});
}

STDMETHODIMP Container::OnDownloadFinished(BSTR invokeId, VARIANT_BOOL success)
{
    return Serve(Call::OnDownloadFinished, {invokeId, success});
}

STDMETHODIMP Container::OnApplicationClosed(BSTR invokeId)
{
    return Serve(Call::OnApplicationClosed, {invokeId});
}

STDMETHODIMP Container::OnFunctionChanged(BSTR systemTag)
{
    return Serve(Call::OnFunctionChanged, {systemTag});
}

STDMETHODIMP Container::OnPrint(BSTR systemTag, BSTR functionCall)
{
    return Serve(Call::OnPrint, {systemTag, functionCall});
}

STDMETHODIMP Container::OnOnlineStateChanged(BSTR systemTag, VARIANT_BOOL online)
{
    return Serve(Call::OnOnlineStateChanged, {systemTag, online});
}

STDMETHODIMP Container::OnPreparedToRelease(BSTR systemTag)
{
    return Serve(Call::OnPreparedToRelease, {systemTag});
}

STDMETHODIMP Container::OnPreparedToReleaseCommunication(BSTR systemTag)
{
    return Serve(Call::OnPreparedToReleaseCommunication, {systemTag});
}

STDMETHODIMP Container::OnInvokedFunctionFinished(BSTR invokeId, VARIANT_BOOL success)
{
    return Serve(Call::OnInvokedFunctionFinished, {invokeId, success});
}

STDMETHODIMP Container::OnScanResponse(BSTR invokeId, BSTR response)
{
    return Serve(Call::OnScanResponse, {invokeId, response});
}

STDMETHODIMP Container::OnStateChanged(BSTR systemTag, BSTR transition)
{
    return Serve(Call::OnStateChanged, {systemTag, transition});
}

STDMETHODIMP Container::OnProtocolScanResponse(BSTR invokeId, BSTR response)
{
    return Serve(Call::OnProtocolScanResponse, {invokeId, response});
}

// Start and end are not paired here: neither keeps a state, so an end without a start is served in
// the same way.
STDMETHODIMP Container::OnStartTransaction(BSTR systemTag, VARIANT_BOOL* result)
{
    return Serve(Call::OnStartTransaction, {systemTag}, result);
}

STDMETHODIMP Container::OnAuditTrailEvent(BSTR systemTag, BSTR logEntry)
{
    return Serve(Call::OnAuditTrailEvent, {systemTag, logEntry});
}

STDMETHODIMP Container::OnEndTransaction(BSTR systemTag, VARIANT_BOOL* result)
{
    return Serve(Call::OnEndTransaction, {systemTag}, result);
}

STDMETHODIMP Container::OnExplorerViewEventA(BSTR first, BSTR second)
{
    return Serve(Call::OnExplorerViewEventA, {first, second});
}

STDMETHODIMP Container::OnExplorerViewEventC(BSTR first, BSTR second)
{
    return Serve(Call::OnExplorerViewEventC, {first, second});
}

STDMETHODIMP Container::OnExplorerViewEventB(BSTR first, BSTR second)
{
    return Serve(Call::OnExplorerViewEventB, {first, second});
}

} // namespace frame
