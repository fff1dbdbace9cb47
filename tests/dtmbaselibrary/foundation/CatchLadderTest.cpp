/*
 * Checks how failures of several types are caught, logged, turned into a CBaseException and
 * reported to COM as an HRESULT with error info. The helpers under test each take a callable, run
 * it and treat what it throws in their own way. One table sends the same failures through
 * LogFailures and CatchFailure, and later tests cover the reporting, the location trace, the
 * origin of the error texts and a throw across two DLLs. Error info and language texts outlive a
 * single call, so the tests fetch the one and reset the other.
 */
#include "dtmbaselibrary/foundation/CatchLadder.h"

#include "dtmbaselibrary/foundation/DefaultErrorTexts.h"
#include "dtmbaselibrary/foundation/IBaseExceptionAdapter.h"
#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/Paths.h"
#include "platform/com/Bstr.h"
#include "platform/com/Ptr.h"
#include "platform/Handle.h"
#include "tests/support/Failure.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <comdef.h>
#include <gmock/gmock.h>

#include <stdexcept>

namespace {

// Brings its own code and location. The code 7 has no default text, so the converted exception
// shows "_not_found_" as its error text.
class ForeignException final : public IBaseExceptionAdapter
{
public:
    std::uint16_t GetErrorCode() const override { return 7; }
    std::wstring GetErrorText() const override { return L"unused"; }
    std::wstring GetLocation() const override { return L"Abroad"; }
    std::wstring GetDescription() const override { return L"foreign"; }
};

[[noreturn]] void ThrowRejection()
{
    throw CBaseException(Location::Verbatim(L"Thrower"), ErrorCode::RejectedByStateMachine, L"why");
}

TEST(CatchLadder, EachClauseLogsItsEntryAndConvertsToItsCode)
{
    // Built by the same formatter, so the expected text follows the system's language.
    const std::wstring report = FormatComError(_com_error(E_POINTER));
    const struct
    {
        // The first three texts describe the log entry. The code and the texts after it describe
        // the converted exception.
        void (*raise)();
        std::wstring location, message, details;
        int code;
        std::wstring trace, errorText, convertedMessage;
    } cases[] = {
        {ThrowRejection, L"Thrower", L"Operation rejected by the state machine", L"why", 525, L"Guard\nThrower",
         L"Operation rejected by the state machine", L"why"},
        {[] { com::Raise(E_POINTER); }, L"Guard", L"COM exception", report, 549, L"Guard",
         L"Caught COM wrapper exception", report},
        {[] { throw _bstr_t(L"abc"); }, L"Guard", L"abc", L"", 512, L"Guard", L"abc", L""},
        {[] { throw _bstr_t(); }, L"Guard", L"", L"", 512, L"Guard", L"", L""},
        {[] { throw std::runtime_error("what"); }, L"Guard", L"C++ Exception", L"what", 550, L"Guard",
         L"Caught standard C++ exception", L"what"},
        {[] { throw ForeignException(); }, L"Abroad", L"IBaseExceptionAdapter Exception, ErrorCode=7", L"foreign", 7,
         L"Guard\n", L"_not_found_", L"foreign"},
        {[] { throw 1; }, L"Guard", L"Unhandled Exception", L"", 516, L"Guard", L"Unknown error", L""},
    };

    // A verbatim location has no file and line added, so the table can give it in full.
    const Location guard = Location::Verbatim(L"Guard");
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.code);
        const LogCapture log;
        EXPECT_FALSE(LogFailures(guard, L"Tag", expected.raise));
        const CBaseException converted = CatchFailure(guard, expected.raise);

        const std::vector<LogEntry> entries = log.Entries();
        // Both helpers have run by now, but only LogFailures writes. CatchFailure leaves the
        // logging to its caller, which is what IsLogRequired says below.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, LogLevel::Error);
        EXPECT_EQ(entries[0].source, L"Tag");
        EXPECT_EQ(entries[0].location, expected.location);
        EXPECT_EQ(entries[0].message, expected.message);
        EXPECT_EQ(entries[0].details, expected.details);

        EXPECT_TRUE(converted.IsLogRequired());
        EXPECT_EQ(static_cast<int>(converted.GetErrorCode()), expected.code);
        EXPECT_EQ(converted.GetLocationTrace(), expected.trace);
        EXPECT_EQ(converted.GetErrorText(), expected.errorText);
        EXPECT_EQ(converted.GetMessageText(), expected.convertedMessage);
    }
}

TEST(CatchLadder, SuccessPassesThroughAndFailureGivesTheNeutralResult)
{
    const LogCapture log;
    EXPECT_EQ(LogFailuresOr(-1, {}, [] { return 5; }), 5);
    EXPECT_EQ(RethrowFailures({}, [] { return 5; }), 5);
    EXPECT_EQ(ReportFailures({}, {}, [] { return S_FALSE; }), S_FALSE);
    // Without a failure the result is an exception object that asks for no logging. Throwing such
    // an empty one is likewise reported as S_OK and not logged.
    EXPECT_FALSE(CatchFailure({}, [] {}).IsLogRequired());
    EXPECT_EQ(ReportFailures({}, {}, [] { throw CBaseException(); }), S_OK);
    EXPECT_THAT(log.Entries(), testing::IsEmpty());

    // The return type must be spelled out, as the body only throws and would otherwise be deduced
    // as void.
    EXPECT_EQ(LogFailuresOr(-1, {}, []() -> int { ThrowRejection(); }), -1);
}

TEST(CatchLadder, TheSourceIsReadWhenTheClauseRunsAndMayItselfFail)
{
    const LogCapture log;
    std::wstring tag = L"old";
    LogFailures({}, tag, [&] {
        // The tag is changed while the guarded code runs, and the entry must show the new value.
        tag = L"renamed while it ran";
        ThrowRejection();
    });
    // The source may be a callable. When it throws, the entry is still written, with an empty
    // source.
    const auto failingSource = []() -> std::wstring { throw 1; };
    LogFailures({}, failingSource, ThrowRejection);

    const std::vector<LogEntry> entries = log.Errors();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].source, L"renamed while it ran");
    EXPECT_EQ(entries[1].source, L"");
}

TEST(CatchLadder, ReportingLogsOnceAndInstallsErrorInfo)
{
    const LogCapture log;
    // The low part of the result is the error code: 0x20D is 525, the rejection by the state
    // machine.
    EXPECT_EQ(ReportFailures(L"CFoo::Bar", L"Tag", ThrowRejection), static_cast<HRESULT>(0x8004020D));

    com::Ptr<IErrorInfo> info;
    // GetErrorInfo also removes the object from the thread, so it can be fetched only once.
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    com::Bstr description;
    info->GetDescription(description.Put());
    EXPECT_EQ(description.ToString(), L"Operation rejected by the state machine");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].location.starts_with(L"CFoo::Bar (CatchLadderTest:"));
}

TEST(BaseException, TheTraceNamesEachCallSiteNewestFirst)
{
    // Names the line directly below, so nothing may come between the two.
    const std::wstring first = std::to_wstring(__LINE__ + 1);
    CBaseException inner({}, ErrorCode::DtmBusy);
    // Must likewise stay directly above the call that it names.
    const std::wstring second = std::to_wstring(__LINE__ + 1);
    const CBaseException outer = test::FailureOf([&] { inner.Rethrow(L"CFoo::Bar"); });

    EXPECT_EQ(outer.GetLocationTrace(),
              L"CFoo::Bar (CatchLadderTest:" + second + L")\n (CatchLadderTest:" + first + L")");
}

TEST(BaseException, ErrorInfoCarriesTheProgIdAndComesBackInAComReport)
{
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &clsid), S_OK);
    const CBaseException failure({}, L"described", L"detail");
    const HRESULT result = failure.ReportToCOM(clsid, IID_IStream);
    // A failure made from a text alone has the code 512, which is 0x200.
    EXPECT_EQ(result, static_cast<HRESULT>(0x80040200));

    IErrorInfo* info = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    // _com_error takes over the reference that GetErrorInfo returned, so info must not be released
    // here.
    const _com_error error(result, info);
    EXPECT_EQ(error.GUID_(), IID_IStream);
    EXPECT_EQ(FormatComError(error), L"Report:\nDescription: described\nError Message: " +
                                         std::wstring(error.ErrorMessage()) + L"\nSource: Msxml2.DOMDocument.3.0\n");
}

TEST(BaseException, TheErrorTextComesFromTheLanguageThenFromTheDefaults)
{
    GetLanguageSupport()->AddText(L"ERROR_TEXT_525", L"Abgelehnt");
    // The text is registered, yet the unspecified code must go on giving an empty one.
    GetLanguageSupport()->AddText(L"ERROR_TEXT_512", L"never used");
    EXPECT_EQ(CBaseException({}, ErrorCode::RejectedByStateMachine).GetErrorText(), L"Abgelehnt");
    EXPECT_EQ(CBaseException({}, ErrorCode::DeviceTypeNotSupported).GetErrorText(), L"Device type not supported");
    EXPECT_EQ(CBaseException({}, ErrorCode::NotSpecified).GetErrorText(), L"");
    // The wording comes from the system and varies with its language, so the test asks only that
    // there is some.
    EXPECT_NE(CBaseException({}, L"detail", DWORD{ERROR_FILE_NOT_FOUND}).GetErrorText(), L"");
    // The texts are shared, and without the reset later tests would find the German one.
    ResetLanguageTexts();

    // Starts one below and ends one above the range 512 to 585, so both edges are checked.
    for (int code = 511; code <= 586; ++code) {
        const bool hasText = GetDefaultErrorTexts()->GetText(static_cast<ErrorCode>(code)) != L"_not_found_";
        EXPECT_EQ(hasText, code >= 512 && code <= 585) << code;
    }
}

// Each DLL has its own copy of the type. With the runtime linked into each, 32-bit code would end the process here.
TEST(CatchLadder, KnowsTheTypeThatAnotherDllThrows)
{
    const test::TempFolder folder;
    const std::wstring sample = CombinePath(GetModuleDirectory(nullptr), L"FoundationSample.dll");
    // The copy has another name and path, so the loader maps it as a second module with its own
    // copy of the type. Loading the same file twice would give one module.
    ASSERT_TRUE(CopyFileW(sample.c_str(), folder.Path(L"Thrower.dll").c_str(), TRUE));
    const UniqueLibrary thrower(LoadLibraryW(folder.Path(L"Thrower.dll").c_str()));
    const UniqueLibrary catcher(LoadLibraryW(sample.c_str()));
    ASSERT_TRUE(thrower && catcher && thrower != catcher);

    using Thrower = void(ErrorCode);
    const auto throwFailure = FindExport<Thrower>(thrower.get(), "ThrowFailure");
    const auto catchFailureOf = FindExport<ErrorCode(Thrower*, ErrorCode)>(catcher.get(), "CatchFailureOf");
    // The catcher calls the function of the other DLL and returns the code it caught.
    EXPECT_EQ(catchFailureOf(throwFailure, ErrorCode::DataSetLocked), ErrorCode::DataSetLocked);
}

} // namespace
