/*
 * Turns the program's arguments into a CommandLine, or throws a UsageError that quotes the
 * argument at fault. ParseCommandLine goes through the arguments once, stores options as it meets
 * them and collects the other words, from which ParseAction then makes the action. Rules that join
 * an option with an action are checked last, when both are known. The small parsers check form and
 * range only, and whatever they reject goes through Refuse.
 */
#include "tools/run/CommandLine.h"

#include "interfaces/HartSetting.h"
#include "platform/Text.h"

#include <algorithm>

namespace run {

// The keys, window names and address range in this text repeat what the tables and limits below
// accept, so a change there belongs here too.
const char kUsage[] = R"(usage: ./run [--tty PATH] [--set KEY=VALUE]... [--xml] [--screenshot FILE] [ACTION]

  (no action)                    a tour: scan, connect, read values, save, reload, release
  scan                           the channel's scan over the configured range, with progress
  send ADDRESS COMMAND[:HEX]...  connect to a polling address, one transaction after the other, disconnect
  burst ADDRESS COUNT            subscribe, show COUNT burst frames, unsubscribe
  gui [FUNCTION]                 a window with the DTM's functions, and that one open, by name or by id:
                                 settings 1, addresses 2, livelist 3, newdevice 5, log 6, about 7
  bench                          measure speed and resource use against the simulated loop; takes no options

  --tty PATH       use that serial device or pseudo-terminal, in access mode "Emulated", in place of the
                   simulated loop, whose devices have the addresses 0 to 3
  --set KEY=VALUE  change a HART setting: Port, AccessMode, Master, Preambles, Retries, ScanStartAddress or
                   ScanEndAddress
  --xml            print every FDT document received, verbatim, in place of the summary
  --screenshot FILE
                   with gui: needs no display, writes the window to a PNG file and ends
)";

namespace {

constexpr int kLastAddress = 63;
constexpr int kLastCommand = 255;
constexpr int kMostFrames = 1'000'000;
constexpr std::size_t kMostDataBytes = 255;

constexpr std::wstring_view kSettingKeys[] = {
    HartSetting::kPort,    HartSetting::kAccessMode,       HartSetting::kMaster,         HartSetting::kPreambles,
    HartSetting::kRetries, HartSetting::kScanStartAddress, HartSetting::kScanEndAddress,
};

// Function::Print is not in the table, so gui refuses it by name and by id.
constexpr std::pair<std::wstring_view, Function> kWindowNames[] = {
    {L"settings", Function::Settings}, {L"addresses", Function::Addresses},
    {L"livelist", Function::LiveList}, {L"newdevice", Function::NewDevice},
    {L"log", Function::Log},           {L"about", Function::About},
};

// Being noreturn, it can stand at the end of ParseFunction and ParseAction in place of a return. A
// message reads: "64" is no polling address from 0 to 63.
[[noreturn]] void Refuse(std::wstring_view text, const std::string& reason)
{
    throw UsageError('"' + ToUtf8(text) + "\" " + reason);
}

int ParseNumber(const std::wstring& text, const char* what, int least, int most)
{
    // Only digits pass, because wcstoll by itself would also take leading spaces, a sign or
    // trailing letters.
    const bool digits = !text.empty() && text.find_first_not_of(L"0123456789") == text.npos;
    // Text that is no number becomes -1, which falls below least as long as least is not negative.
    // A number too long for the type comes back as the largest long long, above most, so the cast
    // below only sees values in range.
    const long long number = digits ? std::wcstoll(text.c_str(), nullptr, 10) : -1;
    if (number < least || number > most)
        Refuse(text, std::string("is no ") + what + " from " + std::to_string(least) + " to " + std::to_string(most));
    return static_cast<int>(number);
}

int ParseAddress(const std::wstring& text)
{
    return ParseNumber(text, "polling address", 0, kLastAddress);
}

// "6:05" gives command 6 with the data "05". "3" and "3:" both give command 3 without data, and
// "6:051" is refused for its odd number of digits.
Command ParseCommand(const std::wstring& text)
{
    const std::size_t colon = text.find(L':');
    const std::wstring hex = colon == text.npos ? L"" : text.substr(colon + 1);
    if (hex.size() % 2 != 0 || hex.size() / 2 > kMostDataBytes ||
        hex.find_first_not_of(L"0123456789ABCDEFabcdef") != hex.npos)
        Refuse(hex, "is not up to 255 pairs of hexadecimal digits");
    return {ParseNumber(text.substr(0, colon), "command number", 0, kLastCommand), hex};
}

Setting ParseSetting(const std::wstring& text)
{
    // The first equals sign divides the text, so a value may contain further ones, and it may be
    // empty. The value itself is not checked here; the key must match in upper and lower case.
    const std::size_t equals = text.find(L'=');
    const std::wstring key = text.substr(0, equals);
    if (equals == text.npos || std::ranges::count(kSettingKeys, key) == 0)
        Refuse(text, "is not KEY=VALUE with the key of a HART setting");
    return {key, text.substr(equals + 1)};
}

Function ParseFunction(const std::wstring& text)
{
    for (const auto& [name, function] : kWindowNames) {
        // The id is compared as text, so "1" is found but "01" is not.
        if (text == name || text == std::to_wstring(static_cast<int>(function)))
            return function;
    }
    Refuse(text, "is no function with a window");
}

Action ParseAction(std::span<const std::wstring> words)
{
    if (words.empty())
        return Tour{};
    const std::wstring& name = words.front();
    const auto operands = words.subspan(1);

    // Each test includes the number of operands, so a known action with too few or too many falls
    // through to the refusal at the end.
    if (name == L"scan" && operands.empty())
        return Scan{};
    if (name == L"bench" && operands.empty())
        return Bench{};
    if (name == L"send" && operands.size() >= 2) {
        Send send{ParseAddress(operands[0]), {}};
        // The commands keep the order in which they were typed, and the first malformed one ends
        // the parsing.
        std::ranges::transform(operands.subspan(1), std::back_inserter(send.commands), ParseCommand);
        return send;
    }
    if (name == L"burst" && operands.size() == 2)
        return Burst{ParseAddress(operands[0]), ParseNumber(operands[1], "count", 1, kMostFrames)};
    if (name == L"gui" && operands.size() <= 1)
        return operands.empty() ? Gui{} : Gui{ParseFunction(operands[0])};
    Refuse(name, "is no action, or has the wrong number of arguments");
}

} // namespace

CommandLine ParseCommandLine(std::span<const std::wstring> arguments)
{
    CommandLine line;
    std::vector<std::wstring> words;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::wstring& argument = *next++;
        // Takes the argument after the option and moves past it, so the loop does not see it
        // again. An empty value is refused because an empty tty or screenshot means that the
        // option was not given.
        const auto value = [&] {
            if (next == arguments.end() || next->empty())
                Refuse(argument, "needs a value");
            return *next++;
        };

        // Options may stand before, between or after the words of the action. A repeated --tty or
        // --screenshot replaces the earlier value, while each --set is added to the list.
        if (argument == L"--tty")
            line.tty = value();
        else if (argument == L"--set")
            line.settings.push_back(ParseSetting(value()));
        else if (argument == L"--screenshot")
            line.screenshot = value();
        else if (argument == L"--xml")
            line.xml = true;
        else if (argument == L"--help" || argument == L"-h")
            line.help = true;
        else if (argument.starts_with(L"--"))
            Refuse(argument, "is no option");
        else
            words.push_back(argument);
    }
    line.action = ParseAction(words);
    // For bench the action's name must be the only argument. Comparing the count catches every
    // option, without a list of them.
    if (std::holds_alternative<Bench>(line.action) && arguments.size() > 1)
        Refuse(words.front(), "takes no options");
    if (!line.screenshot.empty() && !std::holds_alternative<Gui>(line.action))
        Refuse(L"--screenshot", "goes with gui");
    return line;
}

} // namespace run
