#include "dtmbaselibrary/model/LinkedDTMListImpl.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/frame/IContainerServices.h"
#include "dtmbaselibrary/model/DTMParameterDocumentImpl.h"
#include "dtmbaselibrary/model/DTMProxy.h"

bool CLinkedDTMImpl::Initialize(const std::wstring& systemTag, std::unique_ptr<CBusInformation> busInformation,
                                IContainerServices* services)
{
    m_systemTag = systemTag;
    m_busInformation = std::move(busInformation);
    m_services = services;
    return ReadFromChild();
}

void CLinkedDTMImpl::SetBusInformation(const std::wstring& xml)
{
    const std::unique_ptr<CBusInformation> wanted = m_busInformation->Clone();
    wanted->Parse(xml);

    CDTMProxy child(m_services, m_systemTag);
    child.SetBusInformation(*wanted);
    ReadFromChild();
}

std::wstring CLinkedDTMImpl::GetBusInformation() const
{
    return m_busInformation->Write();
}

std::wstring CLinkedDTMImpl::GetTag() const
{
    return m_tag;
}

std::wstring CLinkedDTMImpl::GetName() const
{
    return m_name;
}

bool CLinkedDTMImpl::ReadFromChild()
{
    return LogFailures(L"CLinkedDTMImpl::ReadFromChild", [&] {
        CDTMProxy child(m_services, m_systemTag);
        CDTMParameterDocumentImpl parameters;
        child.GetBusInformation(parameters);

        const CXmlDocument document = parameters.GetDocumentInterface();
        m_tag = document.SelectValue(L"//DtmDevice/@fdt:tag");
        m_name = document.SelectValue(L"//fdt:DtmDeviceType/fdt:VersionInformation/@name");
        parameters.GetBusInformation(*m_busInformation);
    });
}

void CLinkedDTMListImpl::SetTopology(IContainerServices* services)
{
    m_services = services;
}

void CLinkedDTMListImpl::Refresh(const std::wstring& systemTag, const std::wstring& protocol,
                                 const std::wstring& busCategory)
{
    const Location location(L"CLinkedDTMListImpl::Refresh");
    if (!m_services)
        throw CBaseException(location, ErrorCode::NotInitialized);
    Clear();

    std::vector<std::wstring> childTags;
    m_services->GetLinkedDTMs(systemTag, protocol, childTags);
    for (const std::wstring& childTag : childTags) {
        std::unique_ptr<CBusInformation> busInformation = CreateBusInformation(busCategory);
        if (!busInformation)
            throw CBaseException(location, ErrorCode::ProtocolNotSupported, busCategory);
        auto entry = std::make_shared<CLinkedDTMImpl>();
        if (entry->Initialize(childTag, std::move(busInformation), m_services))
            m_entries.push_back(std::move(entry));
    }
}

void CLinkedDTMListImpl::Clear()
{
    m_entries.clear();
}

int CLinkedDTMListImpl::GetCount() const
{
    return static_cast<int>(m_entries.size());
}

std::shared_ptr<CLinkedDTM> CLinkedDTMListImpl::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        throw CBaseException(L"CLinkedDTMListImpl::GetAt", ErrorCode::InvalidIndex);
    return m_entries[index];
}
