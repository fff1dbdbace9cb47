/*
 * Hands object creation to the stored function and turns LockServer into changes of the module's
 * lock count, which Module::CanUnloadNow consults.
 */
#include "platform/com/ClassFactory.h"

namespace com {

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out)
{
    return m_create(outer, iid, out);
}

HRESULT ClassFactory::LockServer(BOOL lock)
{
    if (lock)
        ModuleLock::Lock();
    else
        ModuleLock::Unlock();
    return S_OK;
}

} // namespace com
