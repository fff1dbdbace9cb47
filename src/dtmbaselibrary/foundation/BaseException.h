#pragma once

#include "dtmbaselibrary/foundation/ErrorCode.h"
#include "dtmbaselibrary/foundation/Location.h"

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

class _com_error;
class IBaseExceptionAdapter;

// The library's one exception type, thrown by value and caught by reference:
//     throw CBaseException(L"CFoo::Bar", ErrorCode::InvalidArgument, L"what was wrong");
class CBaseException
{
public:
    // Stands for "nothing was caught": the only state in which IsLogRequired is false.
    CBaseException() = default;
    CBaseException(const Location& location, ErrorCode code, std::wstring_view message = {});
    CBaseException(const Location& location, std::wstring_view description, std::wstring_view message);
    CBaseException(const Location& location, std::wstring_view message, DWORD win32Error);
    CBaseException(const Location& location, const _com_error& error);
    CBaseException(const Location& location, const std::exception& error);
    CBaseException(const Location& location, const CBaseException& inner);
    CBaseException(const Location& location, const IBaseExceptionAdapter& adapter);
    CBaseException(const CBaseException&) = default;
    CBaseException& operator=(const CBaseException&) = default;
    virtual ~CBaseException() = default;

    // The description for ErrorCode::NotSpecified; otherwise the code's language text, or its default text.
    virtual std::wstring GetErrorText() const;
    // Puts the location on top of the trace and throws a copy.
    [[noreturn]] virtual void Rethrow(const Location& location);

    ErrorCode GetErrorCode() const { return m_code; }
    bool IsLogRequired() const { return m_logRequired; }
    // The source locations that the failure has passed, newest first, one to a line.
    const std::wstring& GetLocationTrace() const { return m_trace; }
    // What the throw site adds to the code's general text.
    const std::wstring& GetMessageText() const { return m_message; }
    const std::wstring& GetDescription() const { return m_description; }
    std::wstring GetErrorTextKey() const;

    void AppendLocation(const Location& location);

    // Installs error info for the calling thread and returns the HRESULT of the code.
    HRESULT ReportToCOM(REFCLSID clsid, REFIID iid) const;

private:
    std::wstring m_trace;
    std::wstring m_message;
    std::wstring m_description;
    ErrorCode m_code = ErrorCode::NotSpecified;
    bool m_logRequired = false;
};

// The description, system message and source of a COM error, one to a line.
std::wstring FormatComError(const _com_error& error);
