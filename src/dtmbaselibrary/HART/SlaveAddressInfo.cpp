#include "dtmbaselibrary/HART/SlaveAddressInfo.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"

void CSlaveAddressInfo::Parse(const std::wstring& xml)
{
    RethrowFailures(L"CSlaveAddressInfo::Parse", [&] {
        m_slaveAddress.clear();
        m_access = {};

        const CXmlDocument document = GetXMLLoader().LoadFromString(xml, false);
        const std::wstring element = L"//BusInformation/SlaveAddress";
        if (document.SelectOne(element)) {
            m_slaveAddress = CXMLUtilities::GetNodeValue(document, element + L"/@slaveAddress", true);
            CConversions::StringToULong(m_slaveAddress); // refuses a text that is no number
            m_access = ReadAccess(document, element);
        }
        SetModified();
    });
}

std::wstring CSlaveAddressInfo::Write() const
{
    return WriteFragment(L"SlaveAddress", {{L"slaveAddress", m_slaveAddress}}, m_access);
}

bool CSlaveAddressInfo::IsEqual(const CBusInformation& other) const
{
    return LogFailuresOr(false, L"CSlaveAddressInfo::IsEqual", [&] {
        return dynamic_cast<const CSlaveAddressInfo&>(other).m_slaveAddress == m_slaveAddress;
    });
}

std::unique_ptr<CBusInformation> CSlaveAddressInfo::Clone() const
{
    auto clone = std::make_unique<CSlaveAddressInfo>(*this);
    clone->SetModified();
    return clone;
}

CXmlNode CSlaveAddressInfo::GetNode() const
{
    return RethrowFailures(L"CSlaveAddressInfo::GetClonedNode", [&] { return CloneFragment(); });
}

bool CSlaveAddressInfo::HasAddress() const
{
    return !m_slaveAddress.empty();
}

std::uint8_t CSlaveAddressInfo::GetSlaveAddress() const
{
    return RethrowFailures(L"CSlaveAddressInfo::GetSlaveAddress",
                           [&] { return CConversions::StringToByte(m_slaveAddress); });
}

void CSlaveAddressInfo::SetSlaveAddress(std::uint8_t address)
{
    std::wstring text = CConversions::ByteToString(address);
    if (text != m_slaveAddress) {
        m_slaveAddress = std::move(text);
        SetModified();
    }
}
