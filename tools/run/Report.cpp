/*
 * Prints the program's output in the form chosen at construction, and words a transaction's
 * response for it. Heading and Line print only in a summary, Document only when documents are
 * wanted. DescribeExchange takes status and data from the response's attributes, and Values
 * decodes the data of the three commands it knows.
 */
#include "tools/run/Report.h"

#include "platform/Text.h"
#include "tools/frame/Documents.h"
#include "tools/loop/Frame.h"

#include <bit>
#include <iostream>
#include <map>
#include <span>
#include <sstream>
#include <utility>

namespace run {
namespace {

using Data = std::span<const std::uint8_t>;

constexpr std::size_t kFloatSize = 4;
constexpr std::size_t kVariableSize = 1 + kFloatSize;

// Puts the first four bytes together, highest first: 41 20 00 00 becomes 0x41200000, the float 10,
// so the text is "10 mA". The caller must supply at least four bytes.
std::wstring Quantity(Data bigEndianFloat, std::wstring_view unit)
{
    std::uint32_t bits = 0;
    for (const std::uint8_t byte : bigEndianFloat.first(kFloatSize))
        bits = bits << 8 | byte;
    std::wostringstream text;
    text << std::bit_cast<float>(bits) << L' ' << unit;
    return text.str();
}

// A unit code, then the value.
std::wstring Variable(Data data)
{
    static const std::map<int, std::wstring> kUnits = {
        {7, L"bar"},  {8, L"mbar"}, {12, L"kPa"}, {17, L"l/min"}, {19, L"m3/h"}, {32, L"\u00B0C"},
        {37, L"Ohm"}, {39, L"mA"},  {41, L"l"},   {43, L"m3"},    {45, L"m"},    {57, L"%"},
    };
    // A code that is not in the table still shows, as "(unit 200)" for instance.
    const auto unit = kUnits.find(data[0]);
    return Quantity(data.subspan(1), unit != kUnits.end() ? unit->second : L"(unit " + std::to_wstring(data[0]) + L")");
}

std::wstring Values(int command, Data data)
{
    if (command == kReadPrimaryVariable && data.size() >= kVariableSize)
        return Variable(data);
    if (command == kReadCurrentAndPercent && data.size() >= 2 * kFloatSize)
        return Quantity(data, L"mA") + L", " + Quantity(data.subspan(kFloatSize), L"%");
    if (command != kReadCurrentAndVariables || data.size() < kFloatSize)
        return {};

    std::wstring text = Quantity(data, L"mA");
    // After the current come blocks of five bytes: 24 bytes hold the current and four variables. A
    // remainder shorter than a block is ignored.
    for (data = data.subspan(kFloatSize); data.size() >= kVariableSize; data = data.subspan(kVariableSize))
        text += L", " + Variable(data);
    return text;
}

void Print(std::wstring_view text)
{
    std::cout << ToUtf8(text) << std::endl;
}

} // namespace

void Report::Heading(std::wstring_view text)
{
    // A blank line goes before every heading but the first.
    if (m_form == Form::Summary)
        Print((std::exchange(m_first, false) ? L"" : L"\n") + std::wstring(text));
}

void Report::Line(std::wstring_view text) const
{
    if (m_form == Form::Summary)
        Print(L"  " + std::wstring(text));
}

void Report::Document(std::wstring_view xml) const
{
    if (m_form == Form::Documents)
        Print(xml);
}

std::wstring DescribeExchange(std::wstring_view response)
{
    const auto value = [&](std::wstring_view name, std::wstring_view element = {}) {
        return frame::AttributeValue(response, name, element);
    };
    const std::wstring command = value(L"commandNumber");
    const std::wstring hex = value(L"byteArray");
    const std::wstring code = value(L"value", L"CommandResponse");

    std::wstring text = L"command " + command + L": ";
    // The communication status stands in when the response has no response code.
    text +=
        code.empty() ? L"communication status " + value(L"value", L"CommunicationStatus") : L"response code " + code;
    text += L", device status " + value(L"deviceStatus") + (hex.empty() ? L", no data" : L", data " + hex);
    // Commands without decoded values, or with too little data, give an empty text and add
    // nothing. A response without a command number makes stoi throw.
    if (const std::wstring values = Values(std::stoi(command), loop::FromHex(Narrow(hex))); !values.empty())
        text += L" = " + values;
    return text;
}

} // namespace run
