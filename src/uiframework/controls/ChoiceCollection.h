#pragma once

#include "uiframework/controls/Choice.h"

#include <vector>

class CXmlNode;

// The choices of a combo box or option group, in the order shown, and which of them is selected.
class CChoiceCollection
{
public:
    static constexpr int kNone = -1;

    // From the Choice elements at any depth below the element.
    static CChoiceCollection FromXml(const CXmlNode& element);

    int Add(CChoice choice); // returns its index
    void Assign(const CChoiceCollection& other) { *this = other; }
    void Clear() { m_choices.clear(); }

    int GetCount() const { return static_cast<int>(m_choices.size()); }
    const CChoice& GetAt(int index) const; // the placeholder for an index out of range
    const CChoice& GetSelected() const { return GetAt(m_selected); }

    // Selects the first choice with that tag and returns its index; without one nothing is selected.
    int FindByTag(const std::wstring& tag);

    // The same tags in the same order. Texts do not count.
    bool Equals(const CChoiceCollection& other) const;

    auto begin() const { return m_choices.begin(); }
    auto end() const { return m_choices.end(); }

private:
    std::vector<CChoice> m_choices;
    int m_selected = kNone;
    CChoice m_placeholder;
};
