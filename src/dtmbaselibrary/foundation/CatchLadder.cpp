#include "dtmbaselibrary/foundation/CatchLadder.h"

#include "dtmbaselibrary/foundation/IBaseExceptionAdapter.h"
#include "platform/Text.h"

#include <comdef.h>

namespace {

// What each of the two forms makes of a caught object.
struct Caught
{
    std::wstring location;
    std::wstring message;
    std::wstring details;
    CBaseException converted;
};

Caught ExamineCurrentException(const Location& guard)
{
    try {
        throw;
    } catch (const CBaseException& error) {
        return {error.GetLocationTrace(), error.GetErrorText(), error.GetMessageText(), {guard, error}};
    } catch (const _com_error& error) {
        return {guard.ToString(), L"COM exception", FormatComError(error), {guard, error}};
    } catch (const _bstr_t& thrown) {
        const std::wstring text = thrown.length() != 0 ? static_cast<const wchar_t*>(thrown) : L"";
        return {guard.ToString(), text, L"", {guard, text, L""}};
    } catch (const std::exception& error) {
        return {guard.ToString(), L"C++ Exception", Widen(error.what()), {guard, error}};
    } catch (const IBaseExceptionAdapter& adapter) {
        return {adapter.GetLocation(),
                L"IBaseExceptionAdapter Exception, ErrorCode=" + std::to_wstring(adapter.GetErrorCode()),
                adapter.GetDescription(),
                {guard, adapter}};
    } catch (...) {
        return {guard.ToString(), L"Unhandled Exception", L"", {guard, ErrorCode::UnknownError}};
    }
}

} // namespace

void LogCurrentException(const Location& location, const LogSource& source) noexcept
try {
    const Caught caught = ExamineCurrentException(location);
    LogError(source, Location::Verbatim(caught.location), caught.message, caught.details);
} catch (...) {
    // Without the memory to describe a failure there is none to log it.
}

CBaseException ConvertCurrentException(const Location& location)
{
    return ExamineCurrentException(location).converted;
}

void LogException(const CBaseException& exception, const LogSource& source) noexcept
try {
    LogError(source, Location::Verbatim(exception.GetLocationTrace()), exception.GetErrorText(),
             exception.GetMessageText());
} catch (...) {
    // As above.
}

HRESULT ReportCurrentException(const Location& location, const LogSource& source) noexcept
try {
    const CBaseException failure = ConvertCurrentException(location);
    if (!failure.IsLogRequired())
        return S_OK;

    LogException(failure, source);
    return failure.ReportToCOM(GUID_NULL, GUID_NULL);
} catch (...) {
    return E_OUTOFMEMORY;
}
