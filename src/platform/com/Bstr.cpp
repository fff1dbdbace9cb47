/*
 * Reads, allocates and copies BSTRs for the Bstr owner and for COM methods that return text.
 * ReturnText does the allocating, and the constructors raise its failure as an exception.
 */
#include "platform/com/Bstr.h"

namespace com {

std::wstring_view View(BSTR text) noexcept
{
    return {text ? text : L"", SysStringLen(text)};
}

std::wstring ToString(BSTR text)
{
    return std::wstring(View(text));
}

HRESULT ReturnText(BSTR* out, std::wstring_view text) noexcept
{
    if (!out)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

Bstr::Bstr(std::wstring_view text)
{
    Check(ReturnText(&m_text, text));
}

Bstr::Bstr(const Bstr& other)
{
    // A null text stays null in the copy. Going through ReturnText would turn it into an allocated
    // empty text.
    if (other.m_text)
        Check(ReturnText(&m_text, other.View()));
}

BSTR* Bstr::Put() noexcept
{
    // Detach sets the member to null before the call, so a callee that writes nothing leaves no
    // pointer to freed text.
    SysFreeString(Detach());
    return &m_text;
}

} // namespace com
