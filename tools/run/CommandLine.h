#pragma once

#include "tools/frame/Function.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace run {

struct Setting
{
    std::wstring key;
    std::wstring value;
};

struct Command
{
    int number = 0;
    std::wstring hexData = {};
};

struct Tour
{};

struct Scan
{};

struct Send
{
    int address;
    std::vector<Command> commands;
};

struct Burst
{
    int address;
    int count;
};

using frame::Function;

struct Gui
{
    std::optional<Function> function = {};
};

struct Bench
{};

using Action = std::variant<Tour, Scan, Send, Burst, Gui, Bench>;

struct CommandLine
{
    // Empty for the simulated loop.
    std::wstring tty = {};
    std::vector<Setting> settings = {};
    // Empty for windows on the display.
    std::wstring screenshot = {};
    bool xml = false;
    bool help = false;
    Action action;
};

struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

extern const char kUsage[];

// The arguments after the program's name. Throws UsageError.
CommandLine ParseCommandLine(std::span<const std::wstring> arguments);

} // namespace run
