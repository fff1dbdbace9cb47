#include "uiframework/controls/ControlElement.h"

#include "uiframework/ValueConversions.h"
#include "uiframework/XmlFunctions.h"

bool CControlElement::HasIconToolTips() const
{
    return GetXPathValue(m_element, L"//ApplicationArea/@enableIconTooltip") == L"1";
}

ControlId CControlElement::Id() const
{
    return Lenient(L"./@controlId");
}

ActionId CControlElement::Action() const
{
    return Lenient(L"./@actionId", L"-1");
}

UINT CControlElement::ResourceId() const
{
    return Lenient(L"./@resourceId");
}

SIZE CControlElement::ImageSize() const
{
    return {static_cast<LONG>(Lenient(L"./@width")), static_cast<LONG>(Lenient(L"./@height"))};
}

POINT CControlElement::Location() const
{
    return {static_cast<LONG>(Lenient(L".//Location/@x")), static_cast<LONG>(Lenient(L".//Location/@y"))};
}

int CControlElement::ControlWidth() const
{
    return Strict(L"./OverwriteSize/@controlWidth", L"-1");
}

int CControlElement::ControlHeight() const
{
    return Strict(L"./OverwriteSize/@controlHeight", L"-1");
}

int CControlElement::StringLength() const
{
    return Strict(L"./@stringLength", L"-1");
}

int CControlElement::LabelLines() const
{
    return Strict(L"./OverwriteLabelLines/@labelLines", L"1");
}

int CControlElement::GroupType() const
{
    return Strict(L"./@groupType", L"0");
}

unsigned long CControlElement::Lenient(std::wstring_view path, std::wstring_view defaultText) const
{
    return LeadingNumber(GetXPathValue(m_element, path, defaultText));
}

int CControlElement::Strict(std::wstring_view path, std::wstring_view defaultText) const
{
    return TextToLong(GetXPathValue(m_element, path, defaultText));
}
