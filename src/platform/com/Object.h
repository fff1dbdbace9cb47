#pragma once

#include "platform/com/ModuleLock.h"
#include "platform/com/Ptr.h"

#include <atomic>
#include <limits>

// A COM class derives from ObjectRoot and from its interfaces, lists them, and leaves IUnknown to Make:
//
//     class CCounter : public com::ObjectRoot, public com::Dual<ICounter, kCounterLibrary>, public IPersistStream
//     {
//     public:
//         using Interfaces = com::InterfaceMap<ICounter, com::Via<IDispatch, ICounter>, IPersistStream, IPersist>;
//     };
//
//     com::Ptr<CCounter> counter = com::Make<CCounter>();
namespace com {

namespace detail {
template <class T>
class Object;
}

class ObjectRoot
{
public:
    ObjectRoot(const ObjectRoot&) = delete;
    ObjectRoot& operator=(const ObjectRoot&) = delete;

    // The controlling IUnknown, not counted. Not for a constructor or destructor.
    virtual IUnknown* GetUnknown() noexcept = 0;

protected:
    ObjectRoot() = default;
    virtual ~ObjectRoot() = default;

    // Run while the object is whole, so it may hand out references to itself. A failure ends the creation, and
    // FinalRelease runs then too.
    virtual HRESULT FinalConstruct() { return S_OK; }
    virtual void FinalRelease() {}

    // Lets one object withhold an interface of its class's map. The answer must not change once it has a client.
    virtual bool OffersInterface(REFIID) const noexcept { return true; }

    template <class T>
    friend class detail::Object;
};

// A map entry for an interface that the class inherits more than once: which way to take.
template <class Interface, class Path>
struct Via
{};

// The interfaces that QueryInterface matches, in order. The first is the object's IUnknown. An entry may be a map.
template <class... Entries>
struct InterfaceMap
{};

namespace detail {

template <class Interface>
struct MapEntry : MapEntry<Via<Interface, Interface>>
{};

template <class Interface, class Path>
struct MapEntry<Via<Interface, Path>>
{
    static Interface* First(auto* object) noexcept { return static_cast<Path*>(object); }
    static IUnknown* Find(auto* object, REFIID iid) noexcept
    {
        return iid == __uuidof(Interface) ? First(object) : nullptr;
    }
};

template <class Head, class... Tail>
struct MapEntry<InterfaceMap<Head, Tail...>>
{
    static IUnknown* First(auto* object) noexcept { return MapEntry<Head>::First(object); }
    static IUnknown* Find(auto* object, REFIID iid) noexcept
    {
        IUnknown* found = MapEntry<Head>::Find(object, iid);
        ((found = found ? found : MapEntry<Tail>::Find(object, iid)), ...);
        return found;
    }
};

// A base before the class itself, so that the module stays locked until the class's destructor has run.
struct KeepsModuleLocked
{
    ModuleLock moduleLock;
};

// Completes a COM class with IUnknown, alone or inside an aggregate.
template <class T>
class Object final : private KeepsModuleLocked, public T
{
public:
    // The object's own IUnknown, which does not delegate to an outer object, holds the one reference.
    template <class... Arguments>
    static std::pair<T*, Ptr<IUnknown>> Create(IUnknown* outer, Arguments&&... arguments)
    {
        auto* object = new Object(outer, std::forward<Arguments>(arguments)...);
        auto owner = Ptr<IUnknown>::Adopt(&object->m_inner);
        Check(object->Root().FinalConstruct());
        return {object, std::move(owner)};
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return Controller().QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return Controller().AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return Controller().Release(); }

    IUnknown* GetUnknown() noexcept override { return m_outerUnknown ? m_outerUnknown : Map::First(this); }

private:
    using Map = MapEntry<typename T::Interfaces>;

    class Inner final : public IUnknown
    {
    public:
        explicit Inner(Object& object) noexcept : m_object(object) {}

        STDMETHODIMP QueryInterface(REFIID iid, void** out) override
        {
            if (!out)
                return E_POINTER;
            IUnknown* found = nullptr;
            if (iid == IID_IUnknown)
                found = Identity();
            else if (m_object.OffersInterface(iid))
                found = Map::Find(&m_object, iid);
            *out = Ptr<IUnknown>(found).Detach();
            return found ? S_OK : E_NOINTERFACE;
        }

        STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }

        // Out of line, since inlined the compiler takes each release for the last and warns of the next use.
        [[gnu::noinline]] STDMETHODIMP_(ULONG) Release() override
        {
            const ULONG left = --m_references;
            if (left == 0) {
                // References taken and given back during the destruction must not start it again.
                m_references = std::numeric_limits<ULONG>::max() / 2;
                Guard([&] { m_object.Root().FinalRelease(); });
                delete &m_object;
            }
            return left;
        }

    private:
        IUnknown* Identity() noexcept { return m_object.m_outerUnknown ? this : Map::First(&m_object); }

        Object& m_object;
        std::atomic<ULONG> m_references = 1;
    };

    template <class... Arguments>
    explicit Object(IUnknown* outer, Arguments&&... arguments)
        : T(std::forward<Arguments>(arguments)...), m_outerUnknown(outer)
    {}

    ObjectRoot& Root() noexcept { return *this; }
    IUnknown& Controller() noexcept { return m_outerUnknown ? *m_outerUnknown : m_inner; }

    IUnknown* const m_outerUnknown;
    Inner m_inner{*this};
};

} // namespace detail

// Raises a failure of FinalConstruct.
template <class T, class... Arguments>
Ptr<T> Make(Arguments&&... arguments)
{
    return detail::Object<T>::Create(nullptr, std::forward<Arguments>(arguments)...).first;
}

// What a class factory calls.
using CreateFunction = HRESULT (*)(IUnknown* outer, REFIID iid, void** out) noexcept;

template <class T>
HRESULT CreateObject(IUnknown* outer, REFIID iid, void** out) noexcept
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (outer && iid != IID_IUnknown)
        return CLASS_E_NOAGGREGATION;
    return Guard([&] { return detail::Object<T>::Create(outer).second->QueryInterface(iid, out); });
}

} // namespace com
