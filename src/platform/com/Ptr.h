#pragma once

#include "platform/com/Error.h"

#include <cstddef>
#include <utility>

namespace com {

class ObjectRoot;

// A class with several interfaces has several IUnknown bases, so it is asked which one counts its references.
template <class T>
auto* UnknownOf(T* object) noexcept
{
    if constexpr (std::is_base_of_v<ObjectRoot, T>)
        return object->GetUnknown();
    else
        return object;
}

// One counted reference to a COM interface, to one of our own COM classes, or to anything with AddRef and Release.
template <class T>
class Ptr
{
public:
    Ptr() noexcept = default;
    Ptr(std::nullptr_t) noexcept {}
    // Adds a reference; see Adopt for one that is already counted.
    Ptr(T* object) noexcept : m_object(object)
    {
        if (m_object)
            UnknownOf(m_object)->AddRef();
    }
    Ptr(const Ptr& other) noexcept : Ptr(other.m_object) {}
    Ptr(Ptr&& other) noexcept : m_object(other.Detach()) {}
    template <class Derived, class = std::enable_if_t<std::is_convertible_v<Derived*, T*>>>
    Ptr(const Ptr<Derived>& other) noexcept : Ptr(static_cast<T*>(other.Get()))
    {}
    ~Ptr() { Reset(); }

    Ptr& operator=(Ptr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    static Ptr Adopt(T* counted) noexcept
    {
        Ptr owner;
        owner.m_object = counted;
        return owner;
    }

    // Both raise E_POINTER when there is no object.
    T* operator->() const
    {
        if (!m_object)
            Raise(E_POINTER);
        return m_object;
    }
    T& operator*() const { return *operator->(); }

    T* Get() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    friend bool operator==(const Ptr& left, const Ptr& right) noexcept { return left.m_object == right.m_object; }

    // The pointer is null before the object is released, which may call back into its owner.
    void Reset() noexcept
    {
        if (T* object = Detach())
            UnknownOf(object)->Release();
    }
    [[nodiscard]] T* Detach() noexcept { return std::exchange(m_object, nullptr); }

    // For an out argument of a call: lets go of the present object first.
    T** Put() noexcept
    {
        Reset();
        return &m_object;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

    // For an out argument of our own method.
    template <class Base>
    HRESULT CopyTo(Base** out) const noexcept
    {
        return out ? Return(out, Ptr(*this).Detach()) : E_POINTER;
    }

    // See Query.
    template <class Interface>
    Ptr<Interface> As() const;

private:
    T* m_object = nullptr;
};

// Null for a null object and for one without the interface; any other failure is raised.
template <class Interface, class T>
Ptr<Interface> Query(T* object)
{
    void* found = nullptr;
    const HRESULT result = object ? UnknownOf(object)->QueryInterface(__uuidof(Interface), &found) : E_NOINTERFACE;
    if (result == E_NOINTERFACE)
        return nullptr;
    Check(result);
    return Ptr<Interface>::Adopt(static_cast<Interface*>(found));
}

template <class T>
template <class Interface>
Ptr<Interface> Ptr<T>::As() const
{
    return Query<Interface>(m_object);
}

// Raises a failure.
template <class Interface>
Ptr<Interface> CreateInstance(REFCLSID clsid, DWORD context = CLSCTX_INPROC_SERVER)
{
    Ptr<Interface> object;
    Check(CoCreateInstance(clsid, nullptr, context, __uuidof(Interface), object.PutVoid()));
    return object;
}

template <class Interface>
Ptr<Interface> CreateInstance(const wchar_t* progId, DWORD context = CLSCTX_INPROC_SERVER)
{
    CLSID clsid;
    Check(CLSIDFromProgID(progId, &clsid));
    return CreateInstance<Interface>(clsid, context);
}

} // namespace com
