/*
 * Asks the DTM for a text by its key and settles what the user sees when there is no answer.
 * GetText, GetTextById and Translate all go through Ask, which picks the source and writes only on
 * success. The first two use LookupText, which recognises a missing text by the "##" mark; GetText
 * then shows the marked key, and GetTextById an English default. Translate tests for the mark
 * itself and gives back the text it was handed.
 */
#include "uiframework/TextProvider.h"

#include "platform/com/Bstr.h"

#include <algorithm>

namespace {

constexpr std::wstring_view kMissingPrefix = L"##";

struct DefaultEntry
{
    TextId id;
    const wchar_t* text;
};

// Searched by id and not indexed, as the numbers of TextId have gaps. An id without an entry here
// would read as its marked key.
constexpr DefaultEntry kDefaults[] = {
    {TextId::Connected, L"Connected"},
    {TextId::Disconnected, L"Disconnected"},
    {TextId::ValidModified, L"ValidModified"},
    {TextId::InvalidModified, L"InvalidModified"},
    {TextId::AllDataLoaded, L"AllDataLoaded"},
    {TextId::Default, L"Default"},
    {TextId::Communicating, L"Communication with device is in progress"},
    {TextId::DataSet, L"Data set"},
    {TextId::DataSetLocked, L"Data set locked"},
    {TextId::Device, L"Device"},
    {TextId::DeviceLocked, L"Device locked"},
    {TextId::Failure, L"Failure"},
    {TextId::FunctionalCheck, L"Functional check"},
    {TextId::OffSpecification, L"Off specification"},
    {TextId::MaintenanceRequired, L"Maintenance required"},
    {TextId::Ok, L"OK"},
    {TextId::DiagnosisDeactivated, L"Diagnosis deactivated"},
    {TextId::UnknownValidationError, L"Unknown validation error"},
    {TextId::ValueOutOfRange, L"Numeric value must be within {min} and {max}"},
    {TextId::LengthOutOfRange, L"String length must be within {min} and {max}"},
    {TextId::NotAWholeNumber, L"Input is not a valid whole number"},
    {TextId::NotAFloatingNumber, L"Input is not a valid floating number"},
    {TextId::NotDivisibleByStep, L"Input value must be divisible by {step}"},
    {TextId::ModifiedInDevice, L"Data modified in device"},
    {TextId::DirectMode, L"Direct mode"},
    {TextId::ButtonDisabled, L"This button is currently disabled!"},
    {TextId::ValueNotAvailable, L"Value is not available!"},
    {TextId::ValueRefreshing, L"This value is read from device periodically!"},
    {TextId::ValueModified, L"This value is modified!"},
    {TextId::Collapse, L"Collapse"},
    {TextId::Expand, L"Expand"},
};

std::wstring KeyOf(TextId id)
{
    return L"UI_TEXT_" + std::to_wstring(static_cast<int>(id));
}

std::wstring Missing(std::wstring_view key)
{
    return std::wstring(kMissingPrefix).append(key);
}

} // namespace

void CTextProvider::SetTextSources(com::Ptr<IControlServices> controlServices, com::Ptr<IDTMBaseServices> baseServices)
{
    m_controlServices = std::move(controlServices);
    m_baseServices = std::move(baseServices);
}

std::wstring CTextProvider::GetText(std::wstring_view key) const
{
    return LookupText(key).value_or(Missing(key));
}

std::wstring CTextProvider::GetTextById(TextId id) const
{
    // TextId::Ok asks for "UI_TEXT_17"; without a source the result is "OK".
    return LookupText(KeyOf(id)).value_or(DefaultText(id));
}

std::wstring CTextProvider::Translate(std::wstring_view text) const
{
    // Starting from the text itself covers the case without a source, where Ask leaves it
    // unchanged.
    std::wstring answer(text);
    com::Check(Ask(text, answer));
    // Any answer that begins with the mark counts as missing, whatever follows it.
    return answer.starts_with(kMissingPrefix) ? std::wstring(text) : answer;
}

std::optional<std::wstring> CTextProvider::LookupText(std::wstring_view key) const
{
    const std::wstring missing = Missing(key);
    // Preset to the marked key, so that no source, a failed call and an answer of "##" with the
    // key all end in nullopt.
    std::wstring text = missing;
    Ask(key, text);
    return text != missing ? std::optional(text) : std::nullopt;
}

std::wstring CTextProvider::DefaultText(TextId id)
{
    const auto* entry = std::ranges::find(kDefaults, id, &DefaultEntry::id);
    return entry != std::end(kDefaults) ? entry->text : Missing(KeyOf(id));
}

HRESULT CTextProvider::Ask(std::wstring_view key, std::wstring& text) const
{
    if (!m_controlServices && !m_baseServices)
        return S_FALSE;
    com::Bstr answer;
    // When the control services fail, the base services are not tried in their place.
    const HRESULT result = m_controlServices ? m_controlServices->GetNLSString(com::Bstr(key), answer.Put())
                                             : m_baseServices->GetNLSString(com::Bstr(key), answer.Put());
    if (SUCCEEDED(result))
        text = answer.ToString();
    return result;
}
