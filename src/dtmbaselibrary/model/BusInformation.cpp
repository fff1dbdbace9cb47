/*
 * Holds what the kinds of bus information share: the modified flag, the building of the XML
 * fragment, and the choice of an object for a bus category. Derived classes supply Parse and
 * Write, which ReadFromXML and WriteToXML wrap for persistence. Further categories come from a
 * process-wide registry of prototypes, which CreateBusInformation clones.
 */
#include "dtmbaselibrary/model/BusInformation.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
#include "dtmbaselibrary/foundation/XmlBuilder.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/HART/SlaveAddressInfo.h"
#include "dtmbaselibrary/model/DTMParameterDocument.h"
#include "dtmbaselibrary/Profibus/MasterSlaveBusInfo.h"

void CBusInformation::ReadFromXML(const std::wstring& xml)
{
    RethrowFailures(L"CBusInformation::ReadFromXML", [&] {
        Parse(xml);
        // Reached only if Parse succeeded; after a failure the flag keeps its former value.
        ResetModified();
    });
}

std::wstring CBusInformation::WriteToXML() const
{
    return Write();
}

bool CBusInformation::IsModified() const
{
    return m_modified;
}

void CBusInformation::ResetModified()
{
    m_modified = false;
}

void CBusInformation::SetModified()
{
    m_modified = true;
}

CBusInformation::Access CBusInformation::ReadAccess(const CXmlNode& document, const std::wstring& elementPath)
{
    return {document.SelectValue(elementPath + L"/@fdt:readAccess"),
            document.SelectValue(elementPath + L"/@fdt:writeAccess")};
}

std::wstring CBusInformation::WriteFragment(const wchar_t* elementName, std::initializer_list<Attribute> attributes,
                                            const Access& access)
{
    CXmlBuilder builder;
    builder.AddElementNS(L"BusInformation", kParameterNamespace);
    // A prefixed attribute needs its namespace declared, so the declaration is written as soon as
    // one access value exists. With read set and write empty, it is followed by fdt:readAccess
    // alone.
    if (!access.read.empty() || !access.write.empty())
        builder.SetAttribute(L"xmlns:fdt", kFdtDataTypesNamespace);
    builder.AddElementNS(elementName, kParameterNamespace);
    for (const Attribute& attribute : attributes)
        builder.SetAttribute(attribute.name, attribute.value);
    if (!access.read.empty())
        builder.SetAttribute(L"fdt:readAccess", access.read);
    if (!access.write.empty())
        builder.SetAttribute(L"fdt:writeAccess", access.write);
    return builder.GetXML();
}

CXmlNode CBusInformation::CloneFragment() const
{
    return GetXMLLoader().LoadFromString(Write(), false).SelectOne(L"//BusInformation").Clone();
}

CUserDefinedBusInfos& CUserDefinedBusInfos::GetInstance()
{
    static CUserDefinedBusInfos instance;
    return instance;
}

void CUserDefinedBusInfos::Register(std::wstring busCategory, std::unique_ptr<CBusInformation> prototype)
{
    // A second registration for a category destroys the earlier prototype, so a pointer that Find
    // returned for it dangles.
    m_prototypes.insert_or_assign(std::move(busCategory), std::move(prototype));
}

bool CUserDefinedBusInfos::Contains(std::wstring_view busCategory) const
{
    return Find(busCategory) != nullptr;
}

const CBusInformation* CUserDefinedBusInfos::Find(std::wstring_view busCategory) const
{
    // The transparent comparator allows the lookup without building a std::wstring; the match is
    // exact, case included.
    const auto found = m_prototypes.find(busCategory);
    return found == m_prototypes.end() ? nullptr : found->second.get();
}

std::unique_ptr<CBusInformation> CreateBusInformation(const std::wstring& busCategory)
{
    if (CStringUtilities::Compare(busCategory, kMasterSlaveBusCategory, true))
        return std::make_unique<CMasterSlaveBusInfo>();
    if (CStringUtilities::Compare(busCategory, kHartBusCategory, true))
        return std::make_unique<CSlaveAddressInfo>();
    // Asked last, so a prototype registered under one of the two built-in categories is not used
    // here.
    const CBusInformation* prototype = CUserDefinedBusInfos::GetInstance().Find(busCategory);
    return prototype ? prototype->Clone() : nullptr;
}
