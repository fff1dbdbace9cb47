/*
 * Checks a logger that writes to a ring of files of limited size, from the layout of one entry to
 * the change from file to file. The fixture points a logger at a temporary folder; its tests
 * configure it with XML attributes, push files over their limit and read them back. A logger keeps
 * the first configuration that succeeds, so a test that needs several takes a new logger for each.
 */
#include "dtmbaselibrary/foundation/RingLogger.h"

#include "dtmbaselibrary/foundation/Log.h"
#include "dtmbaselibrary/foundation/Paths.h"
#include "platform/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class RingLogger : public testing::Test
{
protected:
    bool Configure(const std::wstring& attributes, std::wstring_view file = L"Dtm.log")
    {
        // The path is escaped because a folder name may hold an apostrophe or an ampersand. The
        // attributes go in as they are, so callers have to pass valid XML.
        return m_logger.Configure(L"<Configuration outFile='" + EscapeXml(m_folder.Path(file)) + L"' " + attributes +
                                  L"/>");
    }

    bool Write(std::wstring_view message) { return m_logger.Log(LogLevel::Error, {}, {}, message, {}); }

    // An entry that takes its file over the limit of 2000 bytes, which the header alone does not reach.
    void Fill(const std::wstring& marker) { Write(marker + std::wstring(2000, L'.')); }

    // Declared before the logger, so that the logger is destroyed first and the folder after it.
    test::TempFolder m_folder;
    CRingLogger m_logger;
};

TEST(LogEntryFormat, WritesEachLayoutInFull)
{
    // The third value of the time is the weekday, so the day is 4 and the last value, 8, is the
    // milliseconds, padded to 008.
    LogRecord record{{2026, 3, 0, 4, 5, 6, 7, 8},
                     42,
                     LogCategory::Communication,
                     LogLevel::Warning,
                     L"Tag",
                     L"At",
                     L"a<b",
                     L"\"d\""};

    // The text layout leaves quotes inside a field as they are, so the details end up in two
    // pairs.
    EXPECT_EQ(LogEntryFormat{}.Format(record),
              L"2026-03-04 05:06:07,008;[TID=42];2;\"Tag.Communication\";\"At\";\"a<b\";\"\"d\"\";\n");

    // Without a source the logger is named by the category alone, with no leading dot.
    record.source = {};
    record.details = L"x&y";
    EXPECT_EQ(LogEntryFormat{.format = LogFormat::Xml}.Format(record),
              L"<LogEntry> \n\t<TimeStamp>2026-03-04 05:06:07.008</TimeStamp> \n\t<Thread>42</Thread> \n"
              L"\t<Level>2</Level> \n\t<Logger>Communication</Logger> \n\t<Class>At</Class> \n"
              L"\t<Message>a&lt;b</Message> \n\t<Details>x&amp;y</Details> \n</LogEntry> \n");
    // The outer parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((LogEntryFormat{.format = LogFormat::Xml, .layout = LogXmlLayout::Log4Net}.Format(record)),
              L"<log4net:event logger=\"Communication\" timestamp=\"2026-03-04T05:06:07.008+00:00\" level=\"2\" "
              L"thread=\"42\"> \n\t<log4net:message>a&lt;b</log4net:message> \n\t<log4net:properties> \n"
              L"\t\t<log4net:data name=\"Details\" value=\"x&amp;y\"/> \n\t</log4net:properties> \n"
              L"\t<log4net:locationInfo class=\"At\" method=\"\" file=\"\" line=\"\"/> \n</log4net:event> \n");
}

TEST_F(RingLogger, StaysSilentUntilAConfigurationSucceedsAndThenKeepsIt)
{
    // Broken XML, an empty file name and a missing folder each leave the logger unconfigured, so
    // it still takes no entry and can be configured later.
    EXPECT_FALSE(m_logger.Trace(L"too early"));
    EXPECT_FALSE(m_logger.Configure(L"<Configuration"));
    EXPECT_FALSE(m_logger.Configure(L"<Configuration outFile=''/>"));
    EXPECT_FALSE(Configure(L"", L"missing\\Dtm.log"));
    EXPECT_FALSE(Write(L"too early"));

    ASSERT_TRUE(Configure(L""));
    // This reports success but changes nothing: level 5 would let the Info entry below through,
    // and Other.log is never created.
    EXPECT_TRUE(Configure(L"logLevel='5'", L"Other.log"));
    EXPECT_TRUE(m_logger.Log(LogLevel::Warning, L"Tag", L"At", L"message", L"details"));
    EXPECT_FALSE(m_logger.Log(LogLevel::Info, {}, {}, L"below the threshold", {}));

    const std::string log = m_folder.Read(L"Dtm.log");
    // The opening entry has level 3 and is written although the threshold is 2, because the
    // category Direct is not held to it.
    EXPECT_THAT(log, HasSubstr("];3;\"Direct\";\"\";\"OS Name:                  Microsoft "));
    EXPECT_THAT(log, HasSubstr("\"OS Version:               "));
    EXPECT_THAT(log, HasSubstr("\"<Configuration outFile="));
    EXPECT_THAT(log, EndsWith(";[TID=" + std::to_string(GetCurrentThreadId()) +
                              "];2;\"Tag.Default\";\"At\";\"message\";\"details\";\n"));
    EXPECT_FALSE(FileExists(m_folder.Path(L"Other.log")));
}

TEST(RingLoggerLevels, EachCategoryHasItsOwnThreshold)
{
    // A level may be given by name or by number. Numbers out of range and unknown words fall back
    // to 1, the strictest threshold.
    const std::pair<std::wstring, int> cases[] = {
        {L"LOG_LEVEL_TRACE", 4}, {L"4", 4}, {L"LOG_LEVEL_LIBRARY_TRACE", 5}, {L"7", 1}, {L"0", 1}, {L"loud", 1}};
    for (const auto& [text, threshold] : cases) {
        CRingLogger general;
        CRingLogger communication;
        // No outFile at all is accepted, unlike an empty one, and entries then count as logged
        // without a file.
        ASSERT_TRUE(general.Configure(L"<Configuration logLevel='" + text + L"'/>"));
        ASSERT_TRUE(communication.Configure(L"<Configuration logLevelCommunication='" + text + L"'/>"));

        for (int number = 1; number <= 5; ++number) {
            SCOPED_TRACE(Narrow(text) + " at " + std::to_string(number));
            const auto level = static_cast<LogLevel>(number);
            EXPECT_EQ(general.Log(level, {}, {}, {}, {}), number <= threshold);
            // The general level leaves the communication threshold at its default of 2.
            EXPECT_EQ(general.Admits(LogCategory::Communication, level), number <= 2);
            EXPECT_EQ(communication.Admits(LogCategory::Communication, level), number <= threshold);
            EXPECT_TRUE(general.Admits(LogCategory::Direct, level));
        }
    }
}

TEST_F(RingLogger, TheConfigurationChoosesTheLayout)
{
    // The meaning of logFormatDetails depends on the format: the separator for text, the layout by
    // name or number for XML. An unknown format falls back to text with semicolons.
    const std::pair<std::wstring, std::string> cases[] = {
        {L"logFormatDetails='|'", "|\n"},
        {L"logFormat='unknown'", ";\n"},
        {L"logFormat='LOG_FORMAT_XML'", "</LogEntry> \n"},
        {L"logFormat='2' logFormatDetails='LOG4NET'", "</log4net:event> \n"},
        {L"logFormat='2' logFormatDetails='1'", "</log4net:event> \n"},
    };
    for (const auto& [attributes, ending] : cases) {
        // The opening entry is enough to show the layout, so nothing else is logged.
        EXPECT_TRUE(CRingLogger().Configure(L"<Configuration truncate='1' outFile='" + m_folder.Path(L"Dtm.log") +
                                            L"' " + attributes + L"/>"));
        EXPECT_THAT(m_folder.Read(L"Dtm.log"), EndsWith(ending));
    }
}

TEST_F(RingLogger, RotatesThroughTheRingAndEmptiesEachFileItEnters)
{
    m_folder.Write(L"Dtm.log", "stale");
    m_folder.Write(L"Dtm_1.log", "stale");
    ASSERT_TRUE(Configure(L"truncate='1' maxSizeInBytes='2000' numberOfMaxLogFiles='3'"));
    // The entry that crosses the limit stays in its file, and the next one goes to the next file.
    // So first, second and third fill Dtm, Dtm_1 and Dtm_2, and fourth returns to Dtm, which is
    // emptied on entry.
    Fill(L"first");
    EXPECT_THAT(m_folder.Read(L"Dtm.log"), testing::AllOf(HasSubstr("first"), Not(HasSubstr("stale"))));

    Fill(L"second");
    Fill(L"third");
    Write(L"fourth");
    EXPECT_THAT(m_folder.Read(L"Dtm_1.log"), testing::AllOf(HasSubstr("second"), Not(HasSubstr("stale"))));
    EXPECT_THAT(m_folder.Read(L"Dtm_2.log"), HasSubstr("third"));
    EXPECT_THAT(m_folder.Read(L"Dtm.log"), testing::AllOf(HasSubstr("fourth"), Not(HasSubstr("first"))));
}

TEST_F(RingLogger, ResumesInTheFirstFileWithRoom)
{
    // A file of exactly the maximum size already counts as full.
    const std::string full(2000, 'x');
    m_folder.Write(L"Dtm.log", full);
    m_folder.Write(L"Dtm_1.log", "earlier\n");
    // Unlike '1', the value 'true' does not empty the files, so the logger passes over the full
    // Dtm.log and appends to Dtm_1.log.
    ASSERT_TRUE(Configure(L"truncate='true' maxSizeInBytes='2000' numberOfMaxLogFiles='3'"));
    Fill(L"resumed");
    Write(L"next");

    EXPECT_EQ(m_folder.Read(L"Dtm.log"), full);
    EXPECT_THAT(m_folder.Read(L"Dtm_1.log"), testing::AllOf(StartsWith("earlier\n"), HasSubstr("resumed")));
    EXPECT_THAT(m_folder.Read(L"Dtm_2.log"), HasSubstr("next"));
}

TEST_F(RingLogger, APointInAFolderIsNoExtension)
{
    ASSERT_TRUE(CreateDirectoryW(m_folder.Path(L"v1.2").c_str(), nullptr));
    ASSERT_TRUE(Configure(L"maxSizeInBytes='2000' numberOfMaxLogFiles='2'", L"v1.2\\Dtm"));
    // The number goes at the end of a name without an extension. Taking the last point of the
    // whole path would give v1_1.2\Dtm, in a folder that does not exist.
    Fill(L"first");
    Write(L"second");
    EXPECT_THAT(m_folder.Read(L"v1.2\\Dtm_1"), HasSubstr("second"));
}

TEST_F(RingLogger, AFullRingWithoutFilesIsNotWrittenAgain)
{
    // With no further files the ring ends at Dtm.log. Once that is over its limit, an entry is
    // still reported as logged but no longer reaches the file.
    ASSERT_TRUE(Configure(L"maxSizeInBytes='2000' numberOfMaxLogFiles='0'"));
    Fill(L"first");
    EXPECT_TRUE(Write(L"for the debugger"));
    EXPECT_THAT(m_folder.Read(L"Dtm.log"), testing::AllOf(HasSubstr("first"), Not(HasSubstr("for the debugger"))));
}

TEST(Log, AnEntryBelowTheThresholdDoesNotAskForItsSource)
{
    // The shared logger may have been configured by an earlier test and would then ignore the
    // configuration below.
    ResetLogger();
    ASSERT_TRUE(GetLogger()->Configure(L"<Configuration logLevel='3'/>"));
    int asked = 0;
    // Counts how often the source is evaluated. Trace is level 4 and stays above the threshold of
    // 3, so its source must not be built.
    const auto source = [&] { return std::to_wstring(++asked); };

    LogTrace(source, L"CFoo::Bar");
    EXPECT_EQ(asked, 0);
    LogInfo(source, L"CFoo::Bar");
    EXPECT_EQ(asked, 1);
}

} // namespace
