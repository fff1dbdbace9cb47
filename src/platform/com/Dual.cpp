/*
 * Answers IDispatch calls from the description of an interface in a registered type library. The
 * public methods check their arguments and then go through TypeInfo(), which loads the description
 * once and keeps it until the Dispatcher is destroyed. Loading raises its failures, and Guard
 * turns them into result codes.
 */
#include "platform/com/Dual.h"

namespace com {

Ptr<ITypeInfo> LoadTypeInfo(const TypeLibraryId& library, REFGUID type)
{
    Ptr<ITypeLib> typeLibrary;
    const auto load = [&](WORD minor) {
        return LoadRegTypeLib(library.libid, library.major, minor, LOCALE_USER_DEFAULT, typeLibrary.Put());
    };
    // An interface never changes, so an older library that has it will do. Minor version 0 stands for any.
    if (FAILED(load(library.minor)))
        Check(load(0));
    Ptr<ITypeInfo> typeInfo;
    Check(typeLibrary->GetTypeInfoOfGuid(type, typeInfo.Put()));
    return typeInfo;
}

Dispatcher::~Dispatcher()
{
    // The member is a raw pointer that owns the reference added in TypeInfo(). It is given back
    // here.
    Ptr<ITypeInfo>::Adopt(m_typeInfo).Reset();
}

HRESULT Dispatcher::GetTypeInfo(UINT index, ITypeInfo** out) noexcept
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Only index 0 exists, in line with the count of 1 that Dual reports.
    if (index != 0)
        return DISP_E_BADINDEX;
    return Guard([&] { return TypeInfo().CopyTo(out); });
}

HRESULT Dispatcher::GetIDsOfNames(REFIID reserved, LPOLESTR* names, UINT count, DISPID* ids) noexcept
{
    if (reserved != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return Guard([&] { return TypeInfo()->GetIDsOfNames(names, count, ids); });
}

HRESULT Dispatcher::Invoke(void* object, DISPID id, REFIID reserved, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                           EXCEPINFO* exception, UINT* badArgument) noexcept
{
    if (reserved != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return Guard([&] { return TypeInfo()->Invoke(object, id, flags, arguments, result, exception, badArgument); });
}

Ptr<ITypeInfo> Dispatcher::TypeInfo()
{
    if (!m_typeInfo) {
        Ptr<ITypeInfo> loaded = LoadTypeInfo(m_library, m_iid);
        ITypeInfo* none = nullptr;
        // Two threads may load at the same time. The one that still finds null stores its pointer
        // and adds the member's own reference, while its local one keeps the object alive. The
        // other thread drops what it loaded and uses the stored pointer.
        if (m_typeInfo.compare_exchange_strong(none, loaded.Get()))
            loaded->AddRef();
    }
    return m_typeInfo.load();
}

} // namespace com
