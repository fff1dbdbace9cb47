#pragma once

#include "platform/com/Ptr.h"

#include <atomic>

// An object that several threads share. It starts with one reference and deletes itself with the last.
class IReferenceCounted
{
public:
    // Both return the new count.
    virtual long AddRef() noexcept = 0;
    virtual long Release() noexcept = 0;

protected:
    virtual ~IReferenceCounted() = default;
};

template <class Interface>
class CReferenceCounted : public Interface
{
public:
    long AddRef() noexcept final { return ++m_references; }

    // Out of line, since inlined the compiler takes each release for the last and warns of the next use.
    [[gnu::noinline]] long Release() noexcept final
    {
        const long left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<long> m_references = 1;
};

template <class T>
using Counted = com::Ptr<T>;

template <class T, class... Arguments>
Counted<T> MakeCounted(Arguments&&... arguments)
{
    return Counted<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}
