#include "dtmbaselibrary/model/FunctionManagerImpl.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/foundation/XMLUtilities.h"
#include "dtmbaselibrary/frame/IDTMBaseCallback.h"
#include "dtmbaselibrary/frame/IDTMNotification.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"

#include <objbase.h>

namespace {

constexpr wchar_t kFunctionsNamespace[] = L"x-schema:DTMFunctionsSchema.xml";
constexpr wchar_t kFunctionCallNamespace[] = L"x-schema:DTMFunctionCallSchema.xml";
constexpr wchar_t kOperationPhaseNamespace[] = L"x-schema:FDTOperationPhaseSchema.xml";

constexpr wchar_t kFunctionsTemplate[] =
    L"<FDT xmlns='x-schema:DTMFunctionsSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' "
    L"xmlns:appId='x-schema:FDTApplicationIdSchema.xml' >\t"
    L"<Functions label='{dtmFunctions}' fdt:name='' help=''>\t"
    L"</Functions></FDT>";

constexpr wchar_t kFunctionCallTemplate[] =
    L"<?xml version='1.0'?>\t\t "
    L"<FDT xmlns='x-schema:DTMFunctionCallSchema.xml' xmlns:func='x-schema:DTMFunctionsSchema.xml' "
    L"xmlns:appId='x-schema:FDTApplicationIdSchema.xml' xmlns:ops='x-schema:FDTOperationPhaseSchema.xml' >\t\t "
    L"<FDTFunctionCall func:functionId='' ops:operationPhase='' />\t\t "
    L"</FDT>";

std::wstring FunctionPath(int functionId)
{
    return L"//*[@functionId='" + std::to_wstring(functionId) + L"']";
}

bool IsSet(const CXmlNode& function, std::wstring_view path)
{
    return function.SelectValue(path) == L"1";
}

void WriteStatus(const CXmlNode& element, const IFunction& function, OperationPhase phase)
{
    CXMLUtilities::SetNodeValue(element, L"Status/@enabled", CConversions::BoolToString(function.IsEnabled(phase)));
    CXMLUtilities::SetNodeValue(element, L"Status/@visible", CConversions::BoolToString(function.IsVisible(phase)));
    CXMLUtilities::SetNodeValue(element, L"Status/@checked", CConversions::BoolToString(function.IsChecked(phase)));
    if (function.HasLabel())
        CXMLUtilities::SetNodeValue(element, L"./@label", function.GetLabel());
    if (function.HasName())
        CXMLUtilities::SetNodeValue(element, L"./@fdt:name", function.GetName());
}

CXmlNode AppendFunctionsElement(const CXmlNode& parent, std::wstring_view name)
{
    return parent.Append(parent.CreateElement(name, kFunctionsNamespace));
}

// A new function reads as disabled until the next status update.
void AppendStatus(const CXmlNode& function)
{
    const CXmlNode status = AppendFunctionsElement(function, L"Status");
    for (const wchar_t* attribute : {L"toggle", L"checked", L"hidden", L"enabled", L"separator"})
        status.SetAttribute(attribute, L"0");
}

void AppendFunction(const CXmlNode& functions, int functionId, const std::wstring& name, bool printable, bool hasGui)
{
    const CXmlNode function = AppendFunctionsElement(functions, L"Function");
    function.SetAttribute(L"fdt:name", name)
        .SetAttribute(L"help", L"")
        .SetAttribute(L"printable", CConversions::BoolToString(printable))
        .SetAttribute(L"label", L"")
        .SetAttribute(L"hasGUI", CConversions::BoolToString(hasGui));
    if (hasGui)
        function.SetAttribute(L"resizable", L"1");
    function.SetAttribute(L"functionId", std::to_wstring(functionId));
    AppendStatus(function);
}

void AppendApplicationId(const CXmlNode& parent, FunctionGroup applicationId)
{
    parent.AppendElement(L"appId:ApplicationId")
        .SetAttribute(L"applicationId", CTranslator::FunctionGroupToString(applicationId));
}

} // namespace

void CFunctionManagerImpl::Initialize(IDTMStatus* status, IDTMNotification* notification, CUIManager* uiManager,
                                      IDTMBaseCallback* callback)
{
    m_status = status;
    m_notification = notification;
    m_uiManager = uiManager;
    m_callback = callback;
    m_document = GetXMLLoader().LoadFromString(kFunctionsTemplate, false);
}

std::wstring CFunctionManagerImpl::FindActiveXClassId(const std::wstring& functionCall)
{
    const std::wstring progId = FindActiveXProgId(functionCall);
    CLSID classId{};
    if (FAILED(CLSIDFromProgID(progId.c_str(), &classId)))
        throw CBaseException(L"CFunctionManagerImpl::FindActiveXClassId", ErrorCode::InvalidProgId, progId);
    constexpr int kGuidLength = 36;
    wchar_t braced[kGuidLength + 3]{};
    StringFromGUID2(classId, braced, std::size(braced));
    return {braced + 1, kGuidLength};
}

std::wstring CFunctionManagerImpl::FindActiveXProgId(const std::wstring& functionCall)
{
    const auto* activeX = dynamic_cast<const IFunctionActiveXInfo*>(FindFunctionByCall(functionCall));
    if (!activeX)
        throw CBaseException(L"CFunctionManagerImpl::FindActiveXProgId", ErrorCode::FunctionNotFound, functionCall);
    return activeX->GetProgId();
}

void CFunctionManagerImpl::ExecuteFunction(const std::wstring& invokeId, const std::wstring& functionCall)
{
    const int functionId = GetFunctionId(functionCall);
    CheckFunctionAvailable(functionId, false);

    IFunction* function = FindFunction(functionId);
    if (dynamic_cast<IFunctionActiveXInfo*>(function)) {
        throw CBaseException(L"CFunctionManagerImpl::ExecuteFunction", ErrorCode::FunctionNotFound,
                             std::to_wstring(functionId) + L" (is user interface!)");
    }
    if (auto* command = dynamic_cast<IFunctionCommand*>(function)) {
        command->Execute(invokeId, m_notification);
    } else {
        ExecuteInDerivedDtm(functionId, invokeId);
    }
}

// The frame waits for the finished event, so it is sent after a failure too.
void CFunctionManagerImpl::ExecuteInDerivedDtm(int functionId, const std::wstring& invokeId)
{
    const Location location(L"CFunctionManagerImpl::ExecuteFunction");
    bool handled = false;
    bool result = false;
    CBaseException failure = CatchFailure(location, [&] {
        result = m_callback && m_callback->Callback_ExecuteFunction(functionId, invokeId, L"", handled);
    });
    if (!handled)
        m_notification->SignalFunctionFinished(invokeId, result);
    if (failure.IsLogRequired())
        failure.Rethrow(location);
}

OperationPhase CFunctionManagerImpl::GetOperationPhase(const std::wstring& operationPhaseDocument)
{
    return RethrowFailures(L"CFunctionManagerImpl::GetOperationPhase", [&] {
        const CXmlDocument document = GetXMLLoader().LoadFromString(operationPhaseDocument, false, FdtNamespaces());
        GetXMLLoader().CheckNamespace(document, kOperationPhaseNamespace);
        return CTranslator::StringToApplicationId(document.SelectValue(L"//@operationPhase"));
    });
}

void CFunctionManagerImpl::SetFunctionStatus(OperationPhase phase)
{
    for (const auto& [functionId, function] : m_functions) {
        for (const CXmlNode& element : m_document.SelectAll(FunctionPath(functionId)))
            WriteStatus(element, *function, phase);
    }
}

void CFunctionManagerImpl::RegisterFunction(std::unique_ptr<IFunction> function)
{
    const int functionId = function->GetFunctionId();
    if (m_functions.contains(functionId))
        throw CBaseException(L"CFunctionManagerImpl::RegisterFunction", ErrorCode::InvalidKey);
    if (auto* entry = dynamic_cast<CFunctionBase*>(function.get()))
        entry->SetOwner(m_status);
    m_functions.emplace(functionId, std::move(function));
}

std::wstring CFunctionManagerImpl::GetXML(const std::wstring& operationPhaseDocument)
{
    const Location location(L"CFunctionManagerImpl::GetXML");
    return RethrowFailures(location, [&] {
        if (!m_document)
            throw CBaseException(location, ErrorCode::NotInitialized);
        const OperationPhase phase = GetOperationPhase(operationPhaseDocument);
        SetFunctionStatus(phase);
        if (m_callback)
            m_callback->Callback_UpdateFunctions(m_document, phase);
        return m_document.Xml();
    });
}

void CFunctionManagerImpl::LoadTemplate(const std::wstring& xml)
{
    RethrowFailures(L"CFunctionManagerImpl::LoadTemplate", [&] {
        m_document = GetXMLLoader().LoadFromString(xml, false, FdtNamespaces());
        Translate();
    });
}

void CFunctionManagerImpl::LoadTemplateFromFile(const std::wstring& path)
{
    RethrowFailures(L"CFunctionManagerImpl::LoadTemplateFromFile", [&] {
        m_document = GetXMLLoader().LoadFromFile(path, false, FdtNamespaces());
        Translate();
    });
}

void CFunctionManagerImpl::Translate()
{
    RethrowFailures(L"CFunctionManagerImpl::Translate", [&] { CTranslator::TranslateAttributeValues(m_document); });
}

CXmlDocument CFunctionManagerImpl::GetFunctionDocument() const
{
    return m_document;
}

void CFunctionManagerImpl::CheckFunctionAvailable(int functionId, bool forPrint)
{
    const bool available = LogFailuresOr(false, {}, [&] {
        const CXmlNode function = m_document.SelectOne(FunctionPath(functionId));
        if (!function)
            return false;
        return forPrint ? IsSet(function, L"./@printable") || IsSet(function, L"./@printableStandardFunction")
                        : IsSet(function, L"./Status/@enabled");
    });
    if (!available) {
        throw CBaseException(L"CFunctionManagerImpl::CheckFunctionAvailable", ErrorCode::FunctionNotFound,
                             std::to_wstring(functionId));
    }
}

std::wstring CFunctionManagerImpl::CallFunction(int functionId, bool check, OperationPhase phase,
                                                FunctionGroup applicationId)
{
    if (check)
        CheckFunctionAvailable(functionId, false);
    return CreateFunctionCall(functionId, phase, applicationId);
}

std::wstring CFunctionManagerImpl::CallPrintFunction(int functionId, bool check, OperationPhase phase,
                                                     FunctionGroup applicationId)
{
    if (check)
        CheckFunctionAvailable(functionId, true);
    return CreateFunctionCall(functionId, phase, applicationId);
}

// The entry is registered before its element is added, so that a taken id leaves the document as it was.
template <class Entry>
Entry* CFunctionManagerImpl::AddEntry(std::unique_ptr<Entry> entry, OnlineMode onlineMode)
{
    Entry* registered = entry.get();
    entry->SetOnlineMode(onlineMode);
    RegisterFunction(std::move(entry));
    return registered;
}

CFunctionBase* CFunctionManagerImpl::AddCommandFunction(int functionId, const std::wstring& name, OnlineMode onlineMode,
                                                        bool printable)
{
    const CXmlNode functions = GetFunctionsElement();
    CFunctionBase* entry = AddEntry(std::make_unique<CFunctionBase>(functionId), onlineMode);
    entry->SetLabel(name);
    AppendFunction(functions, functionId, name, printable, false);
    return entry;
}

CFunctionActiveX* CFunctionManagerImpl::AddActiveXFunction(int functionId, const std::wstring& name,
                                                           const std::wstring& progId, OnlineMode onlineMode,
                                                           bool printable)
{
    const CXmlNode functions = GetFunctionsElement();
    CFunctionActiveX* entry = AddEntry(std::make_unique<CFunctionActiveX>(functionId, progId, m_uiManager), onlineMode);
    entry->SetLabel(name);
    AppendFunction(functions, functionId, name, printable, true);
    return entry;
}

CFunctionActiveX* CFunctionManagerImpl::AddStandardFunction(int functionId, FunctionGroup applicationId,
                                                            const std::wstring& progId, OnlineMode onlineMode,
                                                            bool printable)
{
    const CXmlNode functions = GetFunctionsElement();
    CFunctionActiveX* entry = AddEntry(std::make_unique<CFunctionActiveX>(functionId, progId, m_uiManager), onlineMode);

    const CXmlNode function = AppendFunctionsElement(functions, L"StandardFunction");
    function.SetAttribute(L"fdt:name", GetStandardFunctionLabel(applicationId))
        .SetAttribute(L"help", L"")
        .SetAttribute(L"printableStandardFunction", CConversions::BoolToString(printable))
        .SetAttribute(L"functionId", std::to_wstring(functionId));
    AppendStatus(function);
    AppendApplicationId(function, applicationId);
    return entry;
}

CXmlNode CFunctionManagerImpl::GetFunctionsElement() const
{
    CXmlNode functions = m_document.SelectOne(L"//Functions");
    if (!functions)
        com::Raise(E_POINTER);
    return functions;
}

void CFunctionManagerImpl::SetDefaultFunction(int functionId)
{
    CXMLUtilities::SetAttributeValue(m_document, L"//FDT", L"defaultFunctionId", std::to_wstring(functionId));
}

int CFunctionManagerImpl::GetFunctionId(const std::wstring& functionCall)
{
    return RethrowFailures(L"CFunctionManagerImpl::GetFunctionId", [&] {
        const CXmlDocument document = GetXMLLoader().LoadFromString(functionCall, true, FdtNamespaces());
        GetXMLLoader().CheckNamespace(document, kFunctionCallNamespace);

        const com::Variant text(document.SelectValue(L"//@func:functionId", L"0"));
        return static_cast<int>(com::ChangeType(text, VT_I4).lVal);
    });
}

std::wstring CFunctionManagerImpl::CreateFunctionCall(int functionId, OperationPhase phase, FunctionGroup applicationId)
{
    const CXmlDocument document = GetXMLLoader().LoadFromString(kFunctionCallTemplate, false);
    const CXmlNode call = document.SelectOne(L"//FDTFunctionCall");
    call.SetAttribute(L"func:functionId", std::to_wstring(functionId))
        .SetAttribute(L"ops:operationPhase", CTranslator::ApplicationIdToString(phase));
    if (applicationId != FunctionGroup::None)
        AppendApplicationId(call, applicationId);
    return document.Xml();
}

// The FDT name of a standard application is also the language key of its label.
std::wstring CFunctionManagerImpl::GetStandardFunctionLabel(FunctionGroup applicationId)
{
    if (applicationId == FunctionGroup::None)
        return GetNLSText(L"fdtNotSupported");
    const std::wstring key = CTranslator::FunctionGroupToString(applicationId);
    return key.empty() ? std::to_wstring(static_cast<int>(applicationId)) : GetNLSText(key);
}

IFunction* CFunctionManagerImpl::FindFunction(int functionId) const
{
    const auto found = m_functions.find(functionId);
    return found == m_functions.end() ? nullptr : found->second.get();
}

IFunction* CFunctionManagerImpl::FindFunctionByCall(const std::wstring& functionCall) const
{
    return FindFunction(GetFunctionId(functionCall));
}
