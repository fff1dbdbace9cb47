#pragma once

#include "dtmbaselibrary/foundation/FdtEnums.h"
#include "dtmbaselibrary/foundation/Logger.h"

#include <string>
#include <string_view>

class CXmlNode;

// The fixed texts of FDT documents and of the log's configuration. Comparisons are exact.
class CTranslator final
{
public:
    // A value without a text of its own gives the empty text.
    static std::wstring CommunicationErrorToString(CommunicationError value);
    static std::wstring DocumentClassificationToString(DocumentClassification value);
    static std::wstring DocumentTypeToString(DocumentType value);
    static std::wstring CommunicationTypeToString(CommunicationType value);
    static std::wstring LevelOfSupportToString(LevelOfSupport value);
    static std::wstring FunctionGroupToString(FunctionGroup value);

    // A value without a text of its own gives the text of the first value.
    static std::wstring ApplicationIdToString(ApplicationId value);
    static std::wstring UserLevelToString(UserLevel value);
    static std::wstring DataSetStateToString(DataSetState value);
    static std::wstring FdtVersionToString(FdtVersion value);
    static std::wstring LogCategoryToString(LogCategory value);

    // An unknown text gives the first value.
    static ApplicationId StringToApplicationId(std::wstring_view text);
    static DataSetState StringToDataSetState(std::wstring_view text);
    static UserLevel StringToUserLevel(std::wstring_view text);
    static LogLevel StringToLogLevel(std::wstring_view text);
    static LogFormat StringToLogFormat(std::wstring_view text);
    static LogXmlLayout StringToLogFormatDetails(std::wstring_view text);
    static AddressOption StringToAddressOption(std::wstring_view text);

    // Replaces every attribute value of the form {key}, in the node's whole document, by the key's language text.
    static void TranslateAttributeValues(const CXmlNode& node);
};
