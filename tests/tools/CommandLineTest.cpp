/*
 * Checks that the command line parser turns valid arguments into settings and an action, and that
 * it throws a UsageError for anything doubtful.
 */
#include "tools/run/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::wstring>;

TEST(CommandLine, ReadsOptionsAndCommands)
{
    // The last command splits at the colon into the number 255 and the data 0aFF, whose case is
    // kept. An option may also follow the command.
    const run::CommandLine line = run::ParseCommandLine(
        Arguments{L"--set", L"Master=Secondary Master", L"send", L"63", L"0", L"255:0aFF", L"--xml"});
    EXPECT_TRUE(line.xml);
    EXPECT_EQ(line.settings.at(0).value, L"Secondary Master");
    const auto& send = std::get<run::Send>(line.action);
    EXPECT_EQ(send.address, 63);
    EXPECT_EQ(send.commands.at(1).number, 255);
    EXPECT_EQ(send.commands.at(1).hexData, L"0aFF");
}

// With --tty the commands go to a real device, so nothing may be guessed.
TEST(CommandLine, RefusesWhatIsNotExactlyRight)
{
    // Many cases lie just past a limit: address 64 after 63, command 256 after 255. 4294967297 is
    // 2^32 + 1 and would become a valid 1 if it were cut to 32 bits. "6:1" has only half a byte.
    const Arguments kCases[] = {
        {L"send", L"0"},
        {L"send", L"64", L"1"},
        {L"send", L"-1", L"1"},
        {L"send", L"0", L"256"},
        {L"send", L"0", L"4294967297"},
        {L"send", L"0", L"0x6"},
        {L"send", L"0", L"6:1"},
        {L"send", L"0", L"6:GG"},
        {L"send", L"0", L":01"},
        {L"burst", L"0", L"0"},
        {L"scan", L"3"},
        {L"--set", L"Retries"},
        {L"--set", L"retries=1"},
        {L"--tty"},
        {L"--tty", L"/dev/ttyS0", L"bench"},
    };
    for (const Arguments& arguments : kCases)
        EXPECT_THROW(run::ParseCommandLine(arguments), run::UsageError) << testing::PrintToString(arguments);
}

} // namespace
