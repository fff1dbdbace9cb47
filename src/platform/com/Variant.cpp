#include "platform/com/Variant.h"

#include "platform/com/Bstr.h"
#include "platform/com/Ptr.h"

namespace com {

static_assert(sizeof(Variant) == sizeof(VARIANT));

Variant::Variant(bool value) noexcept : Variant()
{
    vt = VT_BOOL;
    boolVal = ToVariantBool(value);
}

Variant::Variant(short value) noexcept : Variant()
{
    vt = VT_I2;
    iVal = value;
}

Variant::Variant(long value) noexcept : Variant()
{
    vt = VT_I4;
    lVal = value;
}

Variant::Variant(unsigned long value) noexcept : Variant()
{
    vt = VT_UI4;
    ulVal = value;
}

Variant::Variant(double value) noexcept : Variant()
{
    vt = VT_R8;
    dblVal = value;
}

Variant::Variant(std::wstring_view text) : Variant()
{
    bstrVal = Bstr(text).Detach();
    vt = VT_BSTR;
}

Variant::Variant(IUnknown* object) noexcept : Variant()
{
    vt = VT_UNKNOWN;
    punkVal = Ptr<IUnknown>(object).Detach();
}

Variant::Variant(IDispatch* object) noexcept : Variant()
{
    vt = VT_DISPATCH;
    pdispVal = Ptr<IDispatch>(object).Detach();
}

Variant::Variant(const VARIANT& other) : Variant()
{
    Check(VariantCopy(this, const_cast<VARIANT*>(&other)));
}

Variant& Variant::operator=(Variant other) noexcept
{
    std::swap<VARIANT>(*this, other);
    return *this;
}

VARIANT* Variant::Put() noexcept
{
    VariantClear(this);
    return this;
}

VARIANT Variant::Detach() noexcept
{
    return std::exchange<VARIANT>(*this, VARIANT{});
}

Variant ChangeType(const VARIANT& value, VARTYPE type)
{
    Variant changed;
    Check(VariantChangeTypeEx(&changed, const_cast<VARIANT*>(&value), LOCALE_INVARIANT, 0, type));
    return changed;
}

std::wstring ToString(const VARIANT& value)
{
    if (value.vt == VT_EMPTY || value.vt == VT_NULL)
        return {};
    if (value.vt == VT_BSTR)
        return ToString(value.bstrVal);
    return ToString(ChangeType(value, VT_BSTR).bstrVal);
}

} // namespace com
