#pragma once

#include "platform/com/Ptr.h"
#include "platform/com/TypeLibraryId.h"

#include <atomic>

namespace com {

// The description of an interface or class in a registered type library. Raises a failure.
Ptr<ITypeInfo> LoadTypeInfo(const TypeLibraryId& library, REFGUID type);

// IDispatch for one interface, served from its description, which is loaded at first use. Any thread may call it.
class Dispatcher
{
public:
    Dispatcher(const TypeLibraryId& library, REFIID iid) noexcept : m_library(library), m_iid(iid) {}
    ~Dispatcher();

    HRESULT GetTypeInfo(UINT index, ITypeInfo** out) noexcept;
    HRESULT GetIDsOfNames(REFIID reserved, LPOLESTR* names, UINT count, DISPID* ids) noexcept;
    HRESULT Invoke(void* object, DISPID id, REFIID reserved, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                   EXCEPINFO* exception, UINT* badArgument) noexcept;

private:
    Ptr<ITypeInfo> TypeInfo();

    const TypeLibraryId& m_library;
    const IID& m_iid;
    std::atomic<ITypeInfo*> m_typeInfo = nullptr;
};

// The base of a class that implements a dual interface.
template <class Interface, const TypeLibraryId& Library>
class Dual : public Interface
{
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return Return(count, 1); }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** out) override
    {
        return m_dispatcher.GetTypeInfo(index, out);
    }

    STDMETHODIMP GetIDsOfNames(REFIID reserved, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return m_dispatcher.GetIDsOfNames(reserved, names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID id, REFIID reserved, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override
    {
        return m_dispatcher.Invoke(static_cast<Interface*>(this), id, reserved, flags, arguments, result, exception,
                                   badArgument);
    }

private:
    Dispatcher m_dispatcher{Library, __uuidof(Interface)};
};

} // namespace com
