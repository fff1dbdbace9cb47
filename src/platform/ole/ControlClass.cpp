#include "platform/ole/ControlClass.h"

#include "platform/com/Dual.h"

namespace ole {

HRESULT ControlClass::InterfaceSupportsErrorInfo(REFIID iid)
{
    return iid == m_description.primaryInterface ? S_OK : S_FALSE;
}

HRESULT ControlClass::GetClassInfo(ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    return com::Guard([&] { return com::LoadTypeInfo(m_description.library, Clsid()).CopyTo(info); });
}

HRESULT ControlClass::GetGUID(DWORD, GUID* guid)
{
    // The only kind that there is names a control's events, and ours have none.
    return SUCCEEDED(com::Return(guid, GUID_NULL)) ? E_FAIL : E_POINTER;
}

} // namespace ole
