#include "dtmbaselibrary/communication/CommunicationErrorDocument.h"

#include "dtmbaselibrary/foundation/NamespaceManager.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XmlBuilder.h"

std::wstring CreateCommunicationErrorDocument(CommunicationError error, std::wstring_view tag,
                                              std::wstring_view errorCode, std::wstring_view descriptor,
                                              std::wstring_view rootNamespace)
{
    CXmlBuilder builder;
    if (rootNamespace.empty())
        builder.AddElement(L"FDT");
    else
        builder.AddElementNS(L"FDT", rootNamespace);
    builder.SetAttribute(L"xmlns:fdt", kFdtDataTypesNamespace);

    builder.AddElementNS(L"fdt:CommunicationError", kFdtDataTypesNamespace);
    builder.SetAttribute(L"communicationError", CTranslator::CommunicationErrorToString(error));
    builder.SetAttribute(L"tag", tag);
    if (!errorCode.empty())
        builder.SetAttribute(L"errorCode", errorCode);
    if (!descriptor.empty())
        builder.SetAttribute(L"descriptor", descriptor);
    return builder.GetXML();
}
