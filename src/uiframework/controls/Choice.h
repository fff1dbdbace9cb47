#pragma once

#include <string>
#include <utility>

// One entry of a combo box or option group: the text that the user sees and the tag that the edit model knows it by.
class CChoice
{
public:
    // The placeholder that stands for "nothing chosen".
    CChoice() = default;
    CChoice(std::wstring text, std::wstring tag, int number = 0)
        : m_number(number), m_text(std::move(text)), m_tag(std::move(tag)), m_placeholder(false)
    {}

    int GetNumber() const { return m_number; }
    const std::wstring& GetText() const { return m_text; }
    const std::wstring& GetTag() const { return m_tag; }
    bool IsPlaceholder() const { return m_placeholder; }

private:
    int m_number = 0;
    std::wstring m_text;
    std::wstring m_tag;
    bool m_placeholder = true;
};
