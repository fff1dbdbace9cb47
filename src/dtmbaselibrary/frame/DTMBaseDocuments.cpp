// The methods through which the frame reads the DTM's documents, writes its parameters and runs its functions.

#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/Paths.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/DataSetLock.h"
#include "dtmbaselibrary/frame/DTMBaseCall.h"
#include "dtmbaselibrary/frame/FdtVersionExtender.h"
#include "dtmbaselibrary/model/Documentation.h"
#include "dtmbaselibrary/model/DTMInformationDocumentImpl.h"

namespace {

constexpr wchar_t kFunctionCallNamespace[] = L"x-schema:DTMFunctionCallSchema.xml";

using Filter = void (CXMLTagFilterBase::*)(std::wstring&);

// A document that the frame's schemas refuse is filtered for the frame's FDT version. If they still refuse it this
// throws, and the caller hands out the filtered text all the same.
void FitToFrame(std::wstring& document, const CDTMBaseImpl& impl, Filter filter, const Location& location)
{
    try {
        GetXMLLoader().Validate({}, document);
    } catch (const CBaseException&) {
        (impl.GetFdtVersionExtender()->GetTagFilter().*filter)(document);
        GetXMLLoader().Validate(location.ToString(), document);
    }
}

// The id comes from outside, and must not lead out of the folder or name the folder itself.
bool HasProtocolSchema(const std::wstring& folder, const std::wstring& protocolId)
{
    const bool isFileName = protocolId.find_first_of(L"\\/:*?\"<>|") == std::wstring::npos &&
                            protocolId.find_first_not_of(L". ") != std::wstring::npos;
    return isFileName && FileExists(CombinePath(folder, protocolId));
}

} // namespace

HRESULT CDTMBase::_GetFunctions(BSTR operationPhase, BSTR* functions)
{
    Call call(*this, L"CDTMBase::_GetFunctions", CallCondition::GetFunctions);
    if (!functions)
        return E_POINTER;
    std::wstring document;
    call.Run([&](CDTMBaseImpl& impl) {
        document = impl.GetFunctionManager().GetXML(com::ToString(operationPhase));
        FitToFrame(document, impl, &CXMLTagFilterBase::FilterFunctionsDocument, call.Where());
    });
    return com::ReturnText(functions, document);
}

HRESULT CDTMBase::_InvokeFunctionRequest(BSTR invokeId, BSTR functionCall, VARIANT_BOOL* result)
{
    Call call(*this, L"CDTMBase::_InvokeFunctionRequest", CallCondition::InvokeFunctionRequest);
    return call.Answer(result, [&](CDTMBaseImpl& impl) {
        impl.GetFunctionManager().ExecuteFunction(com::ToString(invokeId), com::ToString(functionCall));
        return true;
    });
}

HRESULT CDTMBase::_PrivateDialogEnabled(VARIANT_BOOL enabled, VARIANT_BOOL* result)
{
    Call call(*this, L"CDTMBase::_PrivateDialogEnabled", CallCondition::PrivateDialogEnabled);
    return call.Answer(result, [&](CDTMBaseImpl& impl) {
        impl.CanOpenPrivateDialog(enabled == VARIANT_TRUE);
        return true;
    });
}

HRESULT CDTMBase::_GetActiveXGuid(BSTR functionCall, BSTR* classId)
{
    Call call(*this, L"CDTMBase::_GetActiveXGuid", CallCondition::DtmActiveXInformation);
    return call.Answer(classId, [&](CDTMBaseImpl& impl) {
        return impl.GetFunctionManager().FindActiveXClassId(com::ToString(functionCall));
    });
}

HRESULT CDTMBase::_GetActiveXProgId(BSTR functionCall, BSTR* progId)
{
    Call call(*this, L"CDTMBase::_GetActiveXProgId", CallCondition::DtmActiveXInformation);
    return call.Answer(progId, [&](CDTMBaseImpl& impl) {
        return impl.GetFunctionManager().FindActiveXProgId(com::ToString(functionCall));
    });
}

HRESULT CDTMBase::_GetDocumentation(BSTR functionCall, BSTR* documentation)
{
    Call call(*this, L"CDTMBase::_GetDocumentation", CallCondition::DtmDocumentation);
    return call.Answer(documentation, [&](CDTMBaseImpl& impl) {
        const CNamespaceManager namespaces(L"dtmFunCall", kFunctionCallNamespace);
        const CXmlDocument request = GetXMLLoader().LoadFromString(com::View(functionCall), false, namespaces);
        GetXMLLoader().CheckNamespace(request, kFunctionCallNamespace);
        const auto read = [&](std::wstring_view name) {
            return CXMLUtilities::GetAttributeValue(request, L"//dtmFunCall:FDTFunctionCall", name);
        };
        const auto applicationId = CTranslator::StringToApplicationId(read(L"operationPhase"));
        const long functionId = CConversions::StringToLong(read(L"functionId"));
        impl.GetFunctionManager().CheckFunctionAvailable(functionId, true);

        CDocumentation document;
        Callback_GetDocumentation(functionId, applicationId, document);
        return document.GetXML();
    });
}

HRESULT CDTMBase::_GetChannels(IFdtChannelCollection** channels)
{
    Call call(*this, L"CDTMBase::_GetChannels", CallCondition::DtmChannel);
    if (!channels)
        return E_POINTER;
    *channels = nullptr;
    call.Run([&](CDTMBaseImpl& impl) { *channels = impl.GetChannelCollection().Detach(); });
    return S_OK;
}

HRESULT CDTMBase::_GetInformation(BSTR* information)
{
    Call call(*this, L"CDTMBase::_GetInformation", CallCondition::DtmInformation);
    if (!information)
        return E_POINTER;
    std::wstring document;
    call.Run([&](CDTMBaseImpl& impl) {
        document = BuildInformation();
        FitToFrame(document, impl, &CXMLTagFilterBase::FilterInformationDocument, call.Where());
    });
    call.Trace(L"Returned information XML", document);
    return Call::ReturnTextOrNull(information, document);
}

std::wstring CDTMBase::BuildInformation()
{
    if (std::wstring ready = Callback_GetDTMInformationXML(); !ready.empty())
        return ready;
    CDTMInformationDocumentImpl document;
    document.SetOwner(this);
    Callback_GetDTMInformation(document);
    return document.GetXML();
}

HRESULT CDTMBase::_GetDeviceIdentificationInformation(BSTR deviceType, BSTR protocolId, BSTR* identification)
{
    Call call(*this, L"CDTMBase::_GetDeviceIdentificationInformation", CallCondition::DtmInformation2);
    return call.Answer(identification, [&](CDTMBaseImpl& impl) -> std::wstring {
        CDeviceType type(com::ToString(deviceType), this);
        const std::wstring protocol = com::ToString(protocolId);
        if (!type.HasProtocol(protocol)) {
            SignalErrorText(ErrorCode::ProtocolNotSupported);
            return {};
        }
        if (!Callback_IsDeviceTypeSupported(type)) {
            SignalErrorText(ErrorCode::DeviceTypeNotSupported);
            return {};
        }
        std::wstring document = Callback_GetDeviceIdentification(type, protocol);
        if (!HasProtocolSchema(impl.GetSchemaPath(), protocol))
            SignalErrorText(ErrorCode::ProtocolSchemaNotFound);
        return document;
    });
}

HRESULT CDTMBase::_GetParameters(BSTR, BSTR* parameters)
{
    Call call(*this, L"CDTMBase::_GetParameters", CallCondition::DtmParameter);
    if (!parameters)
        return E_POINTER;
    std::wstring document;
    call.Run([&](CDTMBaseImpl& impl) {
        document = impl.GetParameterDocument().GetParameters();
        FitToFrame(document, impl, &CXMLTagFilterBase::FilterParameterDocument, call.Where());
    });
    call.Trace(L"Returned parameter document", document);
    return Call::ReturnTextOrNull(parameters, document);
}

HRESULT CDTMBase::_SetParameters(BSTR, BSTR parameters, VARIANT_BOOL* result)
{
    Call call(*this, L"CDTMBase::_SetParameters", CallCondition::DtmParameter, com::View(parameters));
    if (!result)
        return E_POINTER;
    *result = VARIANT_FALSE;

    std::optional<CDataSetLock> lock; // given back only after a failure has been reported
    try {
        CDTMBaseImpl& impl = call.Admit();
        if (impl.GetUserInfo().GetUserLevel() == UserLevel::Observer)
            throw CBaseException(call.Where(), ErrorCode::PermissionDenied);
        CDTMParameterDocumentImpl document;
        document.Init(nullptr, com::ToString(parameters));
        if (!lock.emplace(*this))
            return S_OK;

        CXMLLoader& loader = GetXMLLoader();
        loader.CheckNamespace(loader.LoadFromString(com::View(parameters), true, FdtNamespaces()), kParameterNamespace);
        if (Callback_SetParameterDocument(document)) {
            SetDataSetState(DataSetState::ValidModified);
            lock->PublishChanges();
        }
        *result = VARIANT_TRUE;
    } catch (...) {
        LogFailures(call.Where(), call.Tag(), [&] {
            const CBaseException failure = ConvertCurrentException(call.Where());
            SignalError(failure.GetErrorText());
            SignalErrorText(ErrorCode::ParameterDocumentNotAccepted);
            LogException(failure, call.Tag());
        });
    }
    return S_OK;
}
