#pragma once

#include "platform/com/Error.h"

#include <string>
#include <string_view>
#include <utility>

namespace com {

// The text of a BSTR, embedded zeros included. A null BSTR is the empty text.
std::wstring_view View(BSTR text) noexcept;
std::wstring ToString(BSTR text);

// Owns a BSTR. It converts to one for an in argument: frame->SaveRequest(com::Bstr(tag), ...).
class Bstr
{
public:
    Bstr() noexcept = default;
    // Never null, also for an empty text. Raises E_OUTOFMEMORY.
    explicit Bstr(std::wstring_view text);
    Bstr(const Bstr& other);
    Bstr(Bstr&& other) noexcept : m_text(other.Detach()) {}
    ~Bstr() { SysFreeString(m_text); }

    Bstr& operator=(Bstr other) noexcept
    {
        std::swap(m_text, other.m_text);
        return *this;
    }

    BSTR Get() const noexcept { return m_text; }
    operator BSTR() const noexcept { return m_text; }
    std::wstring_view View() const noexcept { return com::View(m_text); }
    std::wstring ToString() const { return com::ToString(m_text); }

    // For an out argument of a call: frees the present text first.
    BSTR* Put() noexcept;
    [[nodiscard]] BSTR Detach() noexcept { return std::exchange(m_text, nullptr); }

private:
    BSTR m_text = nullptr;
};

// For an out argument of our own method: S_OK, E_POINTER or E_OUTOFMEMORY.
HRESULT ReturnText(BSTR* out, std::wstring_view text) noexcept;

} // namespace com
