/*
 * Declares a COM class factory that gets its creation function when it is constructed, so the same
 * type can serve different classes.
 */
#pragma once

#include "platform/com/Object.h"

namespace com {

class ClassFactory : public ObjectRoot, public IClassFactory
{
public:
    using Interfaces = InterfaceMap<IClassFactory>;

    explicit ClassFactory(CreateFunction create) noexcept : m_create(create) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    // Fixed for the factory's life. CreateInstance passes its arguments on unchanged and returns
    // the function's result.
    const CreateFunction m_create;
};

} // namespace com
