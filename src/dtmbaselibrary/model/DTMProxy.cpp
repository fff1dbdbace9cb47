/*
 * Reads and writes the parameter document of one child DTM through its IDtmParameter interface.
 * Document access goes through LoadDTM, which fetches the child by system tag once and keeps it
 * until ReleaseDTM. Bus information is changed by reading the whole document, replacing one
 * element, writing it back and reading it again to compare.
 */
#include "dtmbaselibrary/model/DTMProxy.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/frame/IContainerServices.h"
#include "dtmbaselibrary/model/BusInformation.h"
#include "dtmbaselibrary/model/DTMParameterDocumentImpl.h"
#include "interfaces/Fdt.h"
#include "platform/com/Bstr.h"

namespace {

constexpr wchar_t kWholeDocument[] = L"FDT";

com::Ptr<IDtmParameter> ParametersOf(const com::Ptr<IUnknown>& child, const Location& location)
{
    com::Ptr<IDtmParameter> parameters = child.As<IDtmParameter>();
    if (!parameters)
        throw CBaseException(location, ErrorCode::InterfaceNotSupported, L"IDtmParameter");
    return parameters;
}

} // namespace

CDTMProxy::CDTMProxy(IContainerServices* services, std::wstring systemTag)
    : m_systemTag(std::move(systemTag)), m_services(services)
{}

// The services pointer is not owned and must still be valid here, because a borrowed child is
// given back through it.
CDTMProxy::~CDTMProxy()
{
    ReleaseDTM();
}

const std::wstring& CDTMProxy::GetSystemTag() const
{
    return m_systemTag;
}

com::Ptr<IUnknown> CDTMProxy::LoadDTM()
{
    // A failed lookup is not remembered, so a later call asks the frame again.
    if (!m_child)
        m_child = m_services->GetDTMForSystemTag(m_systemTag);
    if (!m_child)
        throw CBaseException(L"CDTMProxy::LoadDTM", ErrorCode::DtmNotInTopology);
    return m_child;
}

void CDTMProxy::ReleaseDTM()
{
    // Pairs one release with one successful fetch: an explicit release followed by the destructor
    // gives the child back once. A later LoadDTM fetches it anew.
    if (m_child) {
        m_services->ReleaseDTMForSystemTag(m_systemTag);
        m_child = nullptr;
    }
}

void CDTMProxy::GetBusInformation(CDTMParameterDocument& document)
{
    const auto parameters = ParametersOf(LoadDTM(), L"CDTMProxy::GetBusInformation");

    // A call that fails leaves no text, which the document then refuses.
    com::Bstr xml;
    parameters->GetParameters(com::Bstr(kWholeDocument), xml.Put());
    document.LoadFromXML(xml.ToString());
}

void CDTMProxy::SetParameterDocument(const CDTMParameterDocument& document)
{
    const Location location(L"CDTMProxy::SetParameterDocument");
    const auto parameters = ParametersOf(LoadDTM(), location);

    // Starts as false, so a child that reports success without setting the flag counts as having
    // refused.
    VARIANT_BOOL accepted = VARIANT_FALSE;
    const HRESULT result =
        parameters->SetParameters(com::Bstr(kWholeDocument), com::Bstr(document.GetXML()), &accepted);
    if (FAILED(result) || accepted != VARIANT_TRUE)
        throw CBaseException(location, ErrorCode::ParameterDocumentNotAccepted);
}

void CDTMProxy::GetBusInformation(CBusInformation& busInformation)
{
    RethrowFailures(L"CDTMProxy::GetBusInformation", [&] {
        // Never given an owner, so it serves purely as a container for the child's text.
        CDTMParameterDocumentImpl document;
        GetBusInformation(document);
        document.GetBusInformation(busInformation);
    });
}

void CDTMProxy::SetBusInformation(const CBusInformation& busInformation)
{
    const Location location(L"CDTMProxy::SetBusInformation");
    RethrowFailures(location, [&] {
        // Writing it would erase the address that the child has.
        if (!busInformation.HasAddress())
            throw CBaseException(location, ErrorCode::InvalidArgument, L"The bus information has no address.");

        CDTMParameterDocumentImpl document;
        GetBusInformation(document);
        document.SetBusInformation(busInformation);
        SetParameterDocument(document);

        // Replaces the document just written with what the child now reports, since a child may
        // accept a document and still keep other values.
        GetBusInformation(document);
        // Parsing goes into a clone, which leaves the caller's object untouched as the measure for
        // the comparison.
        const std::unique_ptr<CBusInformation> reported = busInformation.Clone();
        document.GetBusInformation(*reported);
        if (!reported->IsEqual(busInformation))
            throw CBaseException(location, ErrorCode::ParameterDocumentNotAccepted);
    });
}
