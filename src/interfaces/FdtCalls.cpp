#include "interfaces/FdtCalls.h"

#include "interfaces/TypeLibraries.h"
#include "platform/com/Bstr.h"
#include "platform/com/Dual.h"
#include "platform/com/Variant.h"

#include <atomic>
#include <iterator>
#include <vector>

namespace fdt {
namespace {

using Texts = std::initializer_list<std::wstring_view>;

// Invoke wraps the method's failure code in an exception record.
HRESULT TakeFailure(EXCEPINFO& exception) noexcept
{
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return FAILED(exception.scode) ? exception.scode : DISP_E_EXCEPTION;
}

void Expect(bool rightType)
{
    if (!rightType)
        com::Raise(DISP_E_TYPEMISMATCH);
}

void Take(com::Variant& result, VARIANT_BOOL& out)
{
    Expect(result.vt == VT_BOOL);
    out = result.boolVal;
}

void Take(com::Variant& result, BSTR& out)
{
    Expect(result.vt == VT_BSTR);
    out = result.Detach().bstrVal;
}

// The VARIANT holds the pointer as the method declares it, whichever of the two types it is filed under.
void Take(com::Variant& result, IDtm*& out)
{
    Expect(result.vt == VT_DISPATCH || result.vt == VT_UNKNOWN);
    out = static_cast<IDtm*>(result.Detach().punkVal);
}

// A method of an FDT interface, found by its name at the first call. Its objects are static, and COM must not be
// called while a DLL unloads, so the one reference to the interface's description is never given back.
template <class Interface>
class Method
{
public:
    explicit constexpr Method(const wchar_t* name) noexcept : m_name(name) {}

    HRESULT Call(Interface* object, Texts texts) noexcept
    {
        return com::Guard([&] {
            com::Variant ignored;
            return Invoke(object, texts, ignored);
        });
    }

    template <class Value>
    HRESULT Call(Interface* object, Texts texts, Value* out) noexcept
    {
        if (!out)
            return E_POINTER;
        *out = {};
        return com::Guard([&] {
            com::Variant result;
            const HRESULT answer = Invoke(object, texts, result);
            if (SUCCEEDED(answer))
                Take(result, *out);
            return answer;
        });
    }

private:
    HRESULT Invoke(Interface* object, Texts texts, com::Variant& result)
    {
        if (!object)
            return E_POINTER;
        if (!m_description)
            Find();

        // Automation takes the arguments last first.
        std::vector<com::Variant> arguments(std::rbegin(texts), std::rend(texts));
        DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
        EXCEPINFO exception{};
        UINT badArgument = 0;
        const HRESULT answer =
            m_description.load()->Invoke(object, m_id, DISPATCH_METHOD, &parameters, &result, &exception, &badArgument);
        return answer == DISP_E_EXCEPTION ? TakeFailure(exception) : answer;
    }

    // Threads that come here together find the same, and the first one's reference is kept.
    void Find()
    {
        com::Ptr<ITypeInfo> description = com::LoadTypeInfo(kFdtLibrary, __uuidof(Interface));
        auto* name = const_cast<LPOLESTR>(m_name);
        MEMBERID id = MEMBERID_NIL;
        com::Check(description->GetIDsOfNames(&name, 1, &id));

        m_id = id;
        if (ITypeInfo* none = nullptr; m_description.compare_exchange_strong(none, description.Get()))
            static_cast<void>(description.Detach());
    }

    const wchar_t* const m_name;
    std::atomic<MEMBERID> m_id = MEMBERID_NIL;
    std::atomic<ITypeInfo*> m_description = nullptr;
};

} // namespace

HRESULT LockDataSet(IFdtContainer* container, std::wstring_view systemTag, VARIANT_BOOL* result) noexcept
{
    static constinit Method<IFdtContainer> method(L"LockDataSet");
    return method.Call(container, {systemTag}, result);
}

HRESULT UnlockDataSet(IFdtContainer* container, std::wstring_view systemTag, VARIANT_BOOL* result) noexcept
{
    static constinit Method<IFdtContainer> method(L"UnlockDataSet");
    return method.Call(container, {systemTag}, result);
}

HRESULT GetXMLSchemaPath(IFdtContainer* container, BSTR* path) noexcept
{
    static constinit Method<IFdtContainer> method(L"GetXMLSchemaPath");
    return method.Call(container, {}, path);
}

HRESULT GetChildNodes(IFdtTopology* topology, std::wstring_view systemTag, std::wstring_view channelPath,
                      BSTR* children) noexcept
{
    static constinit Method<IFdtTopology> method(L"GetChildNodes");
    return method.Call(topology, {systemTag, channelPath}, children);
}

HRESULT CreateChild(IFdtTopology* topology, std::wstring_view deviceType, std::wstring_view channelPath,
                    BSTR* answer) noexcept
{
    static constinit Method<IFdtTopology> method(L"CreateChild");
    return method.Call(topology, {deviceType, channelPath}, answer);
}

HRESULT DeleteChild(IFdtTopology* topology, std::wstring_view systemTag, std::wstring_view channelPath,
                    VARIANT_BOOL* result) noexcept
{
    static constinit Method<IFdtTopology> method(L"DeleteChild");
    return method.Call(topology, {systemTag, channelPath}, result);
}

HRESULT GetDtmForSystemTag(IFdtTopology* topology, std::wstring_view systemTag, IDtm** dtm) noexcept
{
    static constinit Method<IFdtTopology> method(L"GetDtmForSystemTag");
    return method.Call(topology, {systemTag}, dtm);
}

HRESULT ReleaseDtmForSystemTag(IFdtTopology* topology, std::wstring_view systemTag, VARIANT_BOOL* result) noexcept
{
    static constinit Method<IFdtTopology> method(L"ReleaseDtmForSystemTag");
    return method.Call(topology, {systemTag}, result);
}

HRESULT OpenActiveXControlRequest(IFdtActiveX* activeX, std::wstring_view systemTag, std::wstring_view functionCall,
                                  VARIANT_BOOL* result) noexcept
{
    static constinit Method<IFdtActiveX> method(L"OpenActiveXControlRequest");
    return method.Call(activeX, {systemTag, functionCall}, result);
}

HRESULT CloseActiveXControlRequest(IFdtActiveX* activeX, std::wstring_view invokeId, VARIANT_BOOL* result) noexcept
{
    static constinit Method<IFdtActiveX> method(L"CloseActiveXControlRequest");
    return method.Call(activeX, {invokeId}, result);
}

HRESULT UserDialog(IFdtDialog* dialog, std::wstring_view systemTag, std::wstring_view userMessage,
                   BSTR* answer) noexcept
{
    static constinit Method<IFdtDialog> method(L"UserDialog");
    return method.Call(dialog, {systemTag, userMessage}, answer);
}

HRESULT OnAbort(IFdtCommunicationEvents* events, std::wstring_view communicationReference) noexcept
{
    static constinit Method<IFdtCommunicationEvents> method(L"OnAbort");
    return method.Call(events, {communicationReference});
}

HRESULT OnConnectResponse(IFdtCommunicationEvents* events, std::wstring_view invokeId,
                          std::wstring_view response) noexcept
{
    static constinit Method<IFdtCommunicationEvents> method(L"OnConnectResponse");
    return method.Call(events, {invokeId, response});
}

HRESULT OnDisconnectResponse(IFdtCommunicationEvents* events, std::wstring_view invokeId,
                             std::wstring_view response) noexcept
{
    static constinit Method<IFdtCommunicationEvents> method(L"OnDisconnectResponse");
    return method.Call(events, {invokeId, response});
}

HRESULT OnTransactionResponse(IFdtCommunicationEvents* events, std::wstring_view invokeId,
                              std::wstring_view response) noexcept
{
    static constinit Method<IFdtCommunicationEvents> method(L"OnTransactionResponse");
    return method.Call(events, {invokeId, response});
}

} // namespace fdt
