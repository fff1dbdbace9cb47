#include "uiframework/controls/ChoiceCollection.h"

#include "dtmbaselibrary/foundation/XmlNode.h"

#include <algorithm>

CChoiceCollection CChoiceCollection::FromXml(const CXmlNode& element)
{
    CChoiceCollection choices;
    for (const CXmlNode& choice : element.SelectAll(L".//Choice"))
        choices.Add({choice.Attribute(L"caption"), choice.Attribute(L"tag")});
    return choices;
}

int CChoiceCollection::Add(CChoice choice)
{
    m_choices.push_back(std::move(choice));
    return GetCount() - 1;
}

const CChoice& CChoiceCollection::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_choices[index] : m_placeholder;
}

int CChoiceCollection::FindByTag(const std::wstring& tag)
{
    const auto found = std::ranges::find(m_choices, tag, &CChoice::GetTag);
    m_selected = found != m_choices.end() ? static_cast<int>(found - m_choices.begin()) : kNone;
    return m_selected;
}

bool CChoiceCollection::Equals(const CChoiceCollection& other) const
{
    return std::ranges::equal(m_choices, other.m_choices, {}, &CChoice::GetTag, &CChoice::GetTag);
}
