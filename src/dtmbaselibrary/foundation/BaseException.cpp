#include "dtmbaselibrary/foundation/BaseException.h"

#include "dtmbaselibrary/foundation/DefaultErrorTexts.h"
#include "dtmbaselibrary/foundation/IBaseExceptionAdapter.h"
#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "platform/com/Ptr.h"
#include "platform/Handle.h"
#include "platform/Text.h"

#include <comdef.h>

namespace {

std::wstring SystemErrorText(DWORD error)
{
    constexpr DWORD kFlags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(kFlags, nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const Unique<HLOCAL, LocalFree> owner(text);
    return length != 0 ? std::wstring(text, length) : std::wstring();
}

std::wstring TextOf(const wchar_t* text)
{
    return text ? text : L"";
}

void SetSourceToProgId(ICreateErrorInfo& info, REFCLSID clsid)
{
    LPOLESTR progId = nullptr;
    if (SUCCEEDED(ProgIDFromCLSID(clsid, &progId))) {
        const Unique<void*, CoTaskMemFree> owner(progId);
        info.SetSource(progId);
    }
}

} // namespace

CBaseException::CBaseException(const Location& location, ErrorCode code, std::wstring_view message)
    : m_trace(location.ToString()), m_message(message), m_code(code), m_logRequired(true)
{}

CBaseException::CBaseException(const Location& location, std::wstring_view description, std::wstring_view message)
    : CBaseException(location, ErrorCode::NotSpecified, message)
{
    m_description = description;
}

CBaseException::CBaseException(const Location& location, std::wstring_view message, DWORD win32Error)
    : CBaseException(location, SystemErrorText(win32Error), message)
{}

CBaseException::CBaseException(const Location& location, const _com_error& error)
    : CBaseException(location, ErrorCode::ComException, FormatComError(error))
{}

CBaseException::CBaseException(const Location& location, const std::exception& error)
    : CBaseException(location, ErrorCode::StandardException, Widen(error.what()))
{}

CBaseException::CBaseException(const Location& location, const CBaseException& inner) : CBaseException(inner)
{
    AppendLocation(location);
}

CBaseException::CBaseException(const Location& location, const IBaseExceptionAdapter& adapter)
    : CBaseException(location, static_cast<ErrorCode>(adapter.GetErrorCode()), adapter.GetDescription())
{
    m_trace += L'\n';
}

std::wstring CBaseException::GetErrorText() const
{
    if (m_code == ErrorCode::NotSpecified)
        return m_description;

    const std::wstring key = GetErrorTextKey();
    const CLanguageSupport* language = GetLanguageSupport();
    return language->HasText(key) ? language->GetText(key) : GetDefaultErrorTexts()->GetText(m_code);
}

void CBaseException::Rethrow(const Location& location)
{
    AppendLocation(location);
    throw *this;
}

std::wstring CBaseException::GetErrorTextKey() const
{
    return GetLanguageSupport()->GetErrorTextKey(m_code);
}

void CBaseException::AppendLocation(const Location& location)
{
    m_trace = location.ToString() + L'\n' + m_trace;
}

HRESULT CBaseException::ReportToCOM(REFCLSID clsid, REFIID iid) const
{
    com::Ptr<ICreateErrorInfo> info;
    if (SUCCEEDED(CreateErrorInfo(info.Put()))) {
        info->SetGUID(iid);
        SetSourceToProgId(*info, clsid);
        info->SetDescription(GetErrorText().data());
        SetErrorInfo(0, info.As<IErrorInfo>().Get());
    }
    return ToHResult(m_code);
}

std::wstring FormatComError(const _com_error& error)
{
    return L"Report:\nDescription: " + TextOf(error.Description()) + L"\nError Message: " +
           TextOf(error.ErrorMessage()) + L"\nSource: " + TextOf(error.Source()) + L"\n";
}
