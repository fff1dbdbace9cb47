#include "dtmbaselibrary/HART/HartXMLBuilder.h"

#include "dtmbaselibrary/communication/CommunicationErrorDocument.h"
#include "dtmbaselibrary/foundation/BaseException.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/HART/HartNamespace.h"

namespace {

constexpr std::wstring_view kDeclaration = L"<?xml version=\"1.0\"?>";
constexpr std::wstring_view kNoDeclaration;

// The one element below the root of a new answer.
CXmlNode NewAnswer(std::wstring_view declaration, std::wstring_view body)
{
    std::wstring text(declaration);
    text.append(L"<FDT xmlns='").append(kHartNamespace).append(L"' xmlns:fdt='").append(kFdtDataTypesNamespace);
    text.append(L"'>").append(body).append(L"</FDT>");
    return GetXMLLoader().LoadFromString(text, false).Root().ChildElements().front();
}

void AddError(const CXmlNode& answer, CommunicationError error)
{
    if (error != CommunicationError::None)
        answer.SetAttribute(L"fdt:communicationError", CTranslator::CommunicationErrorToString(error));
}

} // namespace

std::wstring CHartXMLBuilder::CreateConnectResponse(std::wstring_view tag, std::uint8_t preambleCount,
                                                    bool primaryMaster, std::wstring_view reference,
                                                    std::uint8_t shortAddress) const
{
    const CXmlNode answer = NewAnswer(kDeclaration, L"<ConnectResponse><ShortAddress/></ConnectResponse>");
    answer.SetAttribute(L"fdt:tag", tag)
        .SetAttribute(L"preambleCount", CConversions::ByteToString(preambleCount))
        .SetAttribute(L"primaryMaster", CConversions::BoolToString(primaryMaster))
        .SetAttribute(L"communicationReference", reference);
    answer.SelectOne(L"ShortAddress").SetAttribute(L"shortAddress", CConversions::ByteToString(shortAddress));
    return answer.Document().Xml();
}

std::wstring CHartXMLBuilder::CreateDisconnectResponse(std::wstring_view reference) const
{
    const CXmlNode answer = NewAnswer(kDeclaration, L"<DisconnectResponse/>");
    answer.SetAttribute(L"communicationReference", reference);
    return answer.Document().Xml();
}

std::wstring CHartXMLBuilder::CreateDataExchangeResponse(std::uint8_t command, std::wstring_view reference,
                                                         const CDataExchangeStatus& status, std::wstring_view hexData,
                                                         bool burstFrame) const
{
    const CXmlNode answer =
        NewAnswer(kNoDeclaration, L"<DataExchangeResponse><fdt:CommunicationData/><Status/></DataExchangeResponse>");
    answer.SetAttribute(L"commandNumber", CConversions::ByteToString(command))
        .SetAttribute(L"communicationReference", reference);
    if (KnowsBursts())
        answer.SetAttribute(L"burstFrame", CConversions::BoolToString(burstFrame));

    answer.SelectOne(L"fdt:CommunicationData").SetAttribute(L"byteArray", hexData);
    answer.SelectOne(L"Status")
        .SetAttribute(L"deviceStatus", CConversions::ByteToString(status.deviceStatus))
        .AppendElement(status.IsCommandResponse() ? L"CommandResponse" : L"CommunicationStatus")
        .SetAttribute(L"value", CConversions::ByteToString(status.statusValue));
    return answer.Document().Xml();
}

std::wstring CHartXMLBuilder::CreateSubscribeResponse(std::wstring_view reference, bool burstModeDetected,
                                                      CommunicationError error) const
{
    RequireBursts(L"CHartXMLBuilder::CreateSubscribeResponse");
    const CXmlNode answer = NewAnswer(kDeclaration, L"<SubscribeResponse/>");
    answer.SetAttribute(L"communicationReference", reference)
        .SetAttribute(L"burstModeDetected", CConversions::BoolToString(burstModeDetected));
    AddError(answer, error);
    return answer.Document().Xml();
}

std::wstring CHartXMLBuilder::CreateUnsubscribeResponse(std::wstring_view reference, CommunicationError error) const
{
    RequireBursts(L"CHartXMLBuilder::CreateUnsubscribeResponse");
    const CXmlNode answer = NewAnswer(kDeclaration, L"<UnsubscribeResponse/>");
    answer.SetAttribute(L"communicationReference", reference);
    AddError(answer, error);
    return answer.Document().Xml();
}

std::wstring CHartXMLBuilder::CreateCommunicationError(CommunicationError error, std::wstring_view tag,
                                                       std::wstring_view errorCode, std::wstring_view descriptor) const
{
    return CreateCommunicationErrorDocument(error, tag, errorCode, descriptor, kHartNamespace);
}

void CHartXMLBuilder::RequireBursts(const wchar_t* caller) const
{
    if (!KnowsBursts())
        throw CBaseException(caller, ErrorCode::SchemaVersionError,
                             L"Old schema version does not support this request.");
}
