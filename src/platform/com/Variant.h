#pragma once

#include "platform/com/Error.h"

#include <string>
#include <string_view>

namespace com {

constexpr VARIANT_BOOL ToVariantBool(bool value) noexcept
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// A VARIANT that clears itself. It has no members of its own, so an array of them is an array of VARIANT.
class Variant : public VARIANT
{
public:
    Variant() noexcept : VARIANT{} {}
    explicit Variant(bool value) noexcept;
    explicit Variant(short value) noexcept;
    explicit Variant(int value) noexcept : Variant(static_cast<long>(value)) {}
    explicit Variant(long value) noexcept;
    explicit Variant(unsigned long value) noexcept;
    explicit Variant(double value) noexcept;
    explicit Variant(std::wstring_view text);
    explicit Variant(const wchar_t* text) : Variant(std::wstring_view(text ? text : L"")) {}
    explicit Variant(IUnknown* object) noexcept;
    explicit Variant(IDispatch* object) noexcept;
    explicit Variant(const VARIANT& other);
    Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
    Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
    ~Variant() { VariantClear(this); }

    Variant& operator=(Variant other) noexcept;

    // For an out argument of a call: clears the present value first.
    VARIANT* Put() noexcept;
    [[nodiscard]] VARIANT Detach() noexcept;
};

// The standard conversion, independent of the user's locale. Raises a failure.
Variant ChangeType(const VARIANT& value, VARTYPE type);

// The value as text; VT_EMPTY and VT_NULL are the empty text. Raises a failure.
std::wstring ToString(const VARIANT& value);

} // namespace com
