#pragma once

#include <cstdint>
#include <string>

namespace run {

// The universal commands that read values.
enum CommandNumber : std::uint8_t
{
    kReadPrimaryVariable = 1,
    kReadCurrentAndPercent = 2,
    kReadCurrentAndVariables = 3,
};

// What the program prints: a readable summary, or the FDT documents as they came.
class Report
{
public:
    enum class Form
    {
        Summary,
        Documents,
        Nothing,
    };

    explicit Report(Form form) : m_form(form) {}

    void Heading(std::wstring_view text);
    void Line(std::wstring_view text) const;
    void Document(std::wstring_view xml) const;

private:
    const Form m_form;
    bool m_first = true;
};

// One line for a DataExchangeResponse: its status and data, and what they mean for the commands that read values.
std::wstring DescribeExchange(std::wstring_view response);

} // namespace run
