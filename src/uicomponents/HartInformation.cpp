/*
 * Finds the name for a number by an XPath query on an XML document and appends the number to it.
 * Load has to run before a name can be found.
 */
#include "uicomponents/HartInformation.h"

#include "dtmbaselibrary/foundation/Paths.h"
#include "platform/ModulePath.h"

#include <sstream>

void CHartInformation::Load()
{
    m_document = CXmlDocument::TryFromFile(CombinePath(GetModuleDirectory(ThisModule()), L"HartInformation.xml"));
}

std::wstring CHartInformation::DeviceType(std::uint8_t id) const
{
    return Describe(L"DeviceTypes/DeviceType", std::to_wstring(id), id);
}

// Manufacturers are listed in hexadecimal, but shown in decimal.
std::wstring CHartInformation::Manufacturer(std::uint8_t code) const
{
    std::wostringstream listedId;
    // Code 38 is looked up as "26" but shown as "/38". The digits come out in lower case, and
    // without the conversion to unsigned the stream would write a character.
    listedId << std::hex << unsigned{code};
    return Describe(L"Manufacturers/Manufacturer", listedId.str(), code);
}

std::wstring CHartInformation::Describe(const std::wstring& element, const std::wstring& listedId,
                                        std::uint8_t id) const
{
    const std::wstring pattern = L"/HartInformation/" + element + L"[@id='" + listedId + L"']/@name";
    const std::wstring name = m_document ? m_document.SelectValue(pattern) : L"?";
    return name + L"/" + std::to_wstring(id);
}
