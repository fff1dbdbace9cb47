/*
 * Keeps the modem's HART settings and their stored text in step. Construction writes the defaults,
 * ApplyStoredText carries the stored text into the settings, and UpdateStoredText carries the
 * settings back.
 */
#include "dtmcore/Settings.h"

#include "platform/com/Bstr.h"
#include "platform/ComPortList.h"
#include "platform/Text.h"

namespace {

using namespace HartSetting;

constexpr std::pair<const wchar_t*, const wchar_t*> kDefaults[] = {
    {kAccessMode, kDirect}, {kPreambles, L"5"},        {kMaster, kPrimaryMaster},
    {kRetries, L"1"},       {kScanStartAddress, L"0"}, {kScanEndAddress, L"63"},
};

std::wstring FirstPort()
{
    ComPortList ports;
    EnumerateComPorts(ports);
    // Empty when the machine has no port; the port setting is then written as an empty string.
    return ports.empty() ? std::wstring() : ports.front().name;
}

} // namespace

CSettings::CSettings(IHARTSettings& settings) : m_settings(settings)
{
    SetValue(kPort, FirstPort().c_str());
    for (const auto& [key, value] : kDefaults)
        SetValue(key, value);
}

std::optional<std::wstring> CSettings::GetValue(const wchar_t* key) const
{
    const char* value = m_settings.GetValue(key);
    // A null from the settings means no value and becomes nullopt, which differs from an empty
    // value.
    return value ? std::optional(Widen(value)) : std::nullopt;
}

void CSettings::SetValue(const wchar_t* key, const wchar_t* value)
{
    m_settings.SetValue(key, value);
    m_keepStoredText = false;
}

bool CSettings::ApplyStoredText()
{
    const std::wstring text = m_storedText.GetValue();
    const bool applied = m_settings.SetSettingsText(text.empty() ? nullptr : text.c_str());
    // Only a non-empty text that was refused is kept; with an empty one the method returns true
    // whatever the settings answered.
    m_keepStoredText = !applied && !text.empty();
    return !m_keepStoredText;
}

void CSettings::UpdateStoredText()
{
    if (m_keepStoredText)
        return;
    com::Bstr text;
    m_settings.GetSettingsText(text.Put());
    // An empty text from the settings does not overwrite what is stored.
    if (!text.View().empty())
        m_storedText.SetValue(text.ToString());
}
