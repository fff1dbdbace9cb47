#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CXmlNode;

// One check box of a bit-enumerated control: its texts and the mask that it sets and clears.
class CBitEnumerator
{
public:
    CBitEnumerator(std::wstring label, std::wstring toolTip, std::uint32_t value)
        : m_label(std::move(label)), m_toolTip(std::move(toolTip)), m_value(value)
    {}
    CBitEnumerator(std::uint32_t value, int number) : m_value(value), m_number(number) {}

    const std::wstring& GetLabel() const { return m_label; }
    const std::wstring& GetToolTip() const { return m_toolTip; }
    std::uint32_t GetValue() const { return m_value; }
    int GetNumber() const { return m_number; }

private:
    std::wstring m_label;
    std::wstring m_toolTip;
    std::uint32_t m_value;
    int m_number = 0;
};

// In the order shown.
class CBitEnumeratorList
{
public:
    // From the BitEnumerator elements at any depth below the element.
    static CBitEnumeratorList FromXml(const CXmlNode& element);

    void Add(CBitEnumerator entry) { m_entries.push_back(std::move(entry)); }
    void Assign(const CBitEnumeratorList& other) { *this = other; }
    void Clear() { m_entries.clear(); }

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // For an index out of range, a placeholder with every bit set.
    const CBitEnumerator& GetAt(int index) const;

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<CBitEnumerator> m_entries;
};
