#include "dtmbaselibrary/foundation/Translator.h"

#include "dtmbaselibrary/foundation/BaseException.h"
#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/XmlNode.h"

namespace {

template <class Enum>
struct Term
{
    Enum value;
    std::wstring_view text;
};

constexpr Term<CommunicationError> kCommunicationErrors[] = {
    {CommunicationError::Abort, L"abort"},
    {CommunicationError::NoConnection, L"noConnection"},
    {CommunicationError::InvalidCommunicationReference, L"invalidCommunicationReference"},
    {CommunicationError::NotSupportedFeature, L"notSupportedFeature"},
    {CommunicationError::Busy, L"busy"},
    {CommunicationError::NoParallelServices, L"noParallelServices"},
    {CommunicationError::Timeout, L"timeout"},
    {CommunicationError::NoPendingRequest, L"noPendingRequest"},
    {CommunicationError::DtmSpecific, L"dtmSpecific"},
    {CommunicationError::UnknownError, L"unknownError"},
    {CommunicationError::SequenceTimeExpired, L"sequenceTimeExpired"},
};

constexpr Term<DocumentClassification> kDocumentClassifications[] = {
    {DocumentClassification::Device, L"device"},
    {DocumentClassification::Diagnosis, L"diagnosis"},
    {DocumentClassification::Oem, L"oem"},
};

constexpr Term<DocumentType> kDocumentTypes[] = {
    {DocumentType::Help, L"help"},
    {DocumentType::TechnicalDocumentation, L"technicalDocumentation"},
    {DocumentType::OrderingInformation, L"orderingInformation"},
    {DocumentType::Miscellaneous, L"miscellaneous"},
};

constexpr Term<CommunicationType> kCommunicationTypes[] = {
    {CommunicationType::Supported, L"supported"},
    {CommunicationType::Required, L"required"},
};

constexpr Term<LevelOfSupport> kLevelsOfSupport[] = {
    {LevelOfSupport::Full, L"full"},
    {LevelOfSupport::Partial, L"partial"},
};

constexpr Term<FunctionGroup> kFunctionGroups[] = {
    {FunctionGroup::AdjustSetValue, L"fdtAdjustSetValue"},
    {FunctionGroup::AssetManagement, L"fdtAssetManagement"},
    {FunctionGroup::AuditTrail, L"fdtAuditTrail"},
    {FunctionGroup::Configuration, L"fdtConfiguration"},
    {FunctionGroup::Diagnosis, L"fdtDiagnosis"},
    {FunctionGroup::Force, L"fdtForce"},
    {FunctionGroup::Management, L"fdtManagement"},
    {FunctionGroup::Observe, L"fdtObserve"},
    {FunctionGroup::OfflineCompare, L"fdtOfflineCompare"},
    {FunctionGroup::OfflineParameterize, L"fdtOfflineParameterize"},
    {FunctionGroup::OnlineCompare, L"fdtOnlineCompare"},
    {FunctionGroup::OnlineParameterize, L"fdtOnlineParameterize"},
    {FunctionGroup::Identify, L"fdtIdentify"},
    {FunctionGroup::Calibration, L"fdtCalibration"},
    {FunctionGroup::MainOperation, L"fdtMainOperation"},
    {FunctionGroup::NetworkManagement, L"fdtNetworkManagement"},
};

constexpr Term<ApplicationId> kApplicationIds[] = {
    {ApplicationId::NotSupported, L"notSupported"},
    {ApplicationId::Engineering, L"engineering"},
    {ApplicationId::Commissioning, L"commissioning"},
    {ApplicationId::Runtime, L"runtime"},
    {ApplicationId::Service, L"service"},
};

constexpr Term<UserLevel> kUserLevels[] = {
    {UserLevel::Observer, L"observer"},
    {UserLevel::Operator, L"operator"},
    {UserLevel::Maintenance, L"maintenance"},
    {UserLevel::PlanningEngineer, L"planningEngineer"},
};

constexpr Term<DataSetState> kDataSetStates[] = {
    {DataSetState::Default, L"default"},
    {DataSetState::ValidModified, L"validModified"},
    {DataSetState::InvalidModified, L"invalidModified"},
    {DataSetState::AllDataLoaded, L"allDataLoaded"},
};

constexpr Term<FdtVersion> kFdtVersions[] = {
    {FdtVersion::Fdt12, L"Fdt 1.2"},
    {FdtVersion::Fdt121, L"Fdt 1.2.1"},
};

constexpr Term<LogCategory> kLogCategories[] = {
    {LogCategory::Default, L"Default"},
    {LogCategory::Direct, L"Direct"},
    {LogCategory::Communication, L"Communication"},
};

constexpr Term<LogLevel> kLogLevels[] = {
    {LogLevel::Error, L"LOG_LEVEL_ERROR"},
    {LogLevel::Warning, L"LOG_LEVEL_WARNING"},
    {LogLevel::Info, L"LOG_LEVEL_INFO"},
    {LogLevel::Trace, L"LOG_LEVEL_TRACE"},
    {LogLevel::LibraryTrace, L"LOG_LEVEL_LIBRARY_TRACE"},
};

constexpr Term<LogFormat> kLogFormats[] = {
    {LogFormat::Text, L"LOG_FORMAT_CSV"},
    {LogFormat::Xml, L"LOG_FORMAT_XML"},
};

constexpr Term<LogXmlLayout> kLogXmlLayouts[] = {
    {LogXmlLayout::LogEntry, L""},
    {LogXmlLayout::Log4Net, L"LOG4NET"},
};

constexpr Term<AddressOption> kAddressOptions[] = {
    {AddressOption::None, L""},
    {AddressOption::AllAddresses, L"allAddresses"},
    {AddressOption::OpenGui, L"openGUI"},
};

template <class Enum, std::size_t Count>
std::wstring TextOr(const Term<Enum> (&terms)[Count], Enum value, std::wstring_view fallback)
{
    for (const Term<Enum>& term : terms) {
        if (term.value == value)
            return std::wstring(term.text);
    }
    return std::wstring(fallback);
}

template <class Enum, std::size_t Count>
std::wstring TextOrEmpty(const Term<Enum> (&terms)[Count], Enum value)
{
    return TextOr(terms, value, {});
}

template <class Enum, std::size_t Count>
std::wstring TextOrFirst(const Term<Enum> (&terms)[Count], Enum value)
{
    return TextOr(terms, value, terms[0].text);
}

template <class Enum, std::size_t Count>
Enum ValueOrFirst(const Term<Enum> (&terms)[Count], std::wstring_view text)
{
    for (const Term<Enum>& term : terms) {
        if (term.text == text)
            return term.value;
    }
    return terms[0].value;
}

} // namespace

std::wstring CTranslator::CommunicationErrorToString(CommunicationError value)
{
    return TextOrEmpty(kCommunicationErrors, value);
}

std::wstring CTranslator::DocumentClassificationToString(DocumentClassification value)
{
    return TextOrEmpty(kDocumentClassifications, value);
}

std::wstring CTranslator::DocumentTypeToString(DocumentType value)
{
    return TextOrEmpty(kDocumentTypes, value);
}

std::wstring CTranslator::CommunicationTypeToString(CommunicationType value)
{
    return TextOrEmpty(kCommunicationTypes, value);
}

std::wstring CTranslator::LevelOfSupportToString(LevelOfSupport value)
{
    return TextOrEmpty(kLevelsOfSupport, value);
}

std::wstring CTranslator::FunctionGroupToString(FunctionGroup value)
{
    return TextOrEmpty(kFunctionGroups, value);
}

std::wstring CTranslator::ApplicationIdToString(ApplicationId value)
{
    return TextOrFirst(kApplicationIds, value);
}

std::wstring CTranslator::UserLevelToString(UserLevel value)
{
    return TextOrFirst(kUserLevels, value);
}

std::wstring CTranslator::DataSetStateToString(DataSetState value)
{
    return TextOrFirst(kDataSetStates, value);
}

std::wstring CTranslator::FdtVersionToString(FdtVersion value)
{
    return TextOrFirst(kFdtVersions, value);
}

std::wstring CTranslator::LogCategoryToString(LogCategory value)
{
    return TextOrFirst(kLogCategories, value);
}

ApplicationId CTranslator::StringToApplicationId(std::wstring_view text)
{
    return ValueOrFirst(kApplicationIds, text);
}

DataSetState CTranslator::StringToDataSetState(std::wstring_view text)
{
    return ValueOrFirst(kDataSetStates, text);
}

UserLevel CTranslator::StringToUserLevel(std::wstring_view text)
{
    return ValueOrFirst(kUserLevels, text);
}

LogLevel CTranslator::StringToLogLevel(std::wstring_view text)
{
    return ValueOrFirst(kLogLevels, text);
}

LogFormat CTranslator::StringToLogFormat(std::wstring_view text)
{
    return ValueOrFirst(kLogFormats, text);
}

LogXmlLayout CTranslator::StringToLogFormatDetails(std::wstring_view text)
{
    return ValueOrFirst(kLogXmlLayouts, text);
}

AddressOption CTranslator::StringToAddressOption(std::wstring_view text)
{
    return ValueOrFirst(kAddressOptions, text);
}

void CTranslator::TranslateAttributeValues(const CXmlNode& node)
{
    if (!node)
        throw CBaseException(L"CTranslator::TranslateAttributeValues", ErrorCode::InvalidArgument);

    for (const CXmlNode& attribute : node.SelectAll(L"//@*")) {
        const std::wstring value = attribute.Value();
        if (value.starts_with(L'{') && value.ends_with(L'}'))
            attribute.SetValue(GetNLSText(value.substr(1, value.size() - 2)));
    }
}
