#include "dtmbaselibrary/Profibus/MasterSlaveBusInfo.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"

void CMasterSlaveBusInfo::Parse(const std::wstring& xml)
{
    RethrowFailures(L"CMasterSlaveBusInfo::Parse", [&] {
        m_busAddress.clear();
        m_configurationPart.clear();
        m_access = {};

        const CXmlDocument document = GetXMLLoader().LoadFromString(xml, false);
        if (document.SelectOne(L"//BusInformation")) {
            const std::wstring element = L"//BusInformation/MasterSlaveBus";
            const std::wstring address = CXMLUtilities::GetNodeValue(document, element + L"/@busAddress", true);
            m_busAddress = CConversions::ULongToString(CConversions::StringToULong(address));
            m_configurationPart =
                CXMLUtilities::GetNodeValue(document, element + L"/@busMasterConfigurationPart", true);
            m_access = ReadAccess(document, element);
        }
        SetModified();
    });
}

std::wstring CMasterSlaveBusInfo::Write() const
{
    return WriteFragment(L"MasterSlaveBus",
                         {{L"busAddress", m_busAddress}, {L"busMasterConfigurationPart", m_configurationPart}},
                         m_access);
}

bool CMasterSlaveBusInfo::IsEqual(const CBusInformation& other) const
{
    return LogFailuresOr(false, L"CMasterSlaveBusInfo::IsEqual", [&] {
        const auto& that = dynamic_cast<const CMasterSlaveBusInfo&>(other);
        return that.GetBusAddress() == GetBusAddress() && that.m_configurationPart == m_configurationPart;
    });
}

std::unique_ptr<CBusInformation> CMasterSlaveBusInfo::Clone() const
{
    auto clone = std::make_unique<CMasterSlaveBusInfo>(*this);
    clone->SetModified();
    return clone;
}

CXmlNode CMasterSlaveBusInfo::GetNode() const
{
    return RethrowFailures(L"CMasterSlaveBusInfo::GetNode", [&] { return CloneFragment(); });
}

bool CMasterSlaveBusInfo::HasAddress() const
{
    return !m_busAddress.empty();
}

std::uint8_t CMasterSlaveBusInfo::GetBusAddress() const
{
    return RethrowFailures(L"CMasterSlaveBusInfo::GetBusAddress",
                           [&] { return CConversions::StringToByte(m_busAddress); });
}
