#include "modemaccess/HARTSettings.h"

#include "platform/com/Bstr.h"
#include "platform/Text.h"

#include <optional>

namespace {

using Values = std::map<std::wstring, std::wstring>;

constexpr std::wstring_view kStart = L"HARTSettings1;";
constexpr std::wstring_view kEnd = L"End"; // shows that the text was not cut short
constexpr std::wstring_view kReserved = L"%;=";
constexpr std::wstring_view kHexDigits = L"0123456789ABCDEF";
constexpr int kEscapeDigits = 4;

std::wstring Escape(std::wstring_view text)
{
    std::wstring escaped;
    for (const wchar_t character : text) {
        if (character >= L' ' && character <= L'~' && kReserved.find(character) == kReserved.npos) {
            escaped += character;
            continue;
        }
        escaped += L'%';
        for (int digit = kEscapeDigits - 1; digit >= 0; --digit)
            escaped += kHexDigits[(character >> (4 * digit)) & 0xF];
    }
    return escaped;
}

// Takes a key or a value, and the mark that ends it, off the front of the text.
std::optional<std::wstring> TakeField(std::wstring_view& text, wchar_t endMark)
{
    std::wstring field;
    for (; !text.starts_with(endMark); text.remove_prefix(1)) {
        if (text.empty() || text.front() == L';' || text.front() == L'=')
            return std::nullopt;
        if (text.front() != L'%') {
            field += text.front();
            continue;
        }
        const std::wstring digits(text.substr(1, kEscapeDigits));
        if (digits.size() != kEscapeDigits || digits.find_first_not_of(kHexDigits) != digits.npos)
            return std::nullopt;
        field += static_cast<wchar_t>(std::stoul(digits, nullptr, 16));
        text.remove_prefix(kEscapeDigits);
    }
    text.remove_prefix(1);
    return field;
}

std::wstring Format(const Values& values)
{
    if (values.empty())
        return {};
    std::wstring text(kStart);
    for (const auto& [key, value] : values)
        text += Escape(key) + L'=' + Escape(value) + L';';
    return text.append(kEnd);
}

// Empty when the text is unreadable.
Values Parse(std::wstring_view text)
{
    if (!text.starts_with(kStart))
        return {};
    text.remove_prefix(kStart.size());

    Values values;
    while (text != kEnd) {
        const auto key = TakeField(text, L'=');
        const auto value = key ? TakeField(text, L';') : std::nullopt;
        if (!value)
            return {};
        values[*key] = *value;
    }
    return values;
}

} // namespace

const char* CHARTSettings::GetValue(const wchar_t* key) const
{
    const std::lock_guard lock(m_lock);
    const auto entry = key ? m_values.find(key) : m_values.end();
    return entry == m_values.end() ? nullptr : m_handedOut.insert(Narrow(entry->second)).first->c_str();
}

void CHARTSettings::SetValue(const wchar_t* key, const wchar_t* value)
{
    const std::lock_guard lock(m_lock);
    if (key)
        m_values[key] = value ? value : L"";
}

void CHARTSettings::GetSettingsText(BSTR* text) const
{
    const std::lock_guard lock(m_lock);
    if (text)
        *text = com::Bstr(Format(m_values)).Detach();
}

bool CHARTSettings::SetSettingsText(const wchar_t* text)
{
    Values values = Parse(text ? text : L"");
    if (values.empty())
        return false;
    const std::lock_guard lock(m_lock);
    m_values = std::move(values);
    return true;
}
