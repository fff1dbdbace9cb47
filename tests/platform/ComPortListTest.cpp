/*
 * Checks the enumeration of serial ports and the test for a valid port name. Both accept COM1 to
 * COM256, and the loops add ports at and beyond that limit.
 */
#include "platform/ComPortList.h"

#include "tools/loop/Loop.h"

#include <gmock/gmock.h>

namespace {

TEST(ComPortList, ReplacesTheListByThePortsUpTo256InNumericOrder)
{
    // The ports are attached from high to low, and as text COM256 would sort before COM99, so
    // neither the order of creation nor that of the names gives the expected result.
    const loop::Loop tooHigh({.portName = L"COM257"});
    const loop::Loop highest({.portName = L"COM256"});
    const loop::Loop lower({.portName = L"COM99"});

    // The stale entry doesn't begin with COM, so the last check fails if it survives.
    ComPortList ports{{L"stale"}};
    EnumerateComPorts(ports);

    // The machine's own ports come first.
    std::vector<std::wstring> names;
    for (const ComPortEntry& port : ports)
        names.push_back(port.name);
    ASSERT_GE(names.size(), 2u);
    EXPECT_THAT(std::vector(names.end() - 2, names.end()), testing::ElementsAre(L"COM99", L"COM256"));
    EXPECT_THAT(names, testing::Each(testing::StartsWith(L"COM")));
}

TEST(ComPortList, NamesAPortOnlyInTheFormThatItLists)
{
    // Upper and lower case are equal, but a leading zero, sign, blank, colon, path or a digit
    // outside ASCII makes the name invalid.
    const struct
    {
        const wchar_t* name;
        bool isPort;
    } cases[] = {
        {L"COM1", true},       {L"com12", true},  {L"cOm99", true},   {L"COM256", true},      {L"", false},
        {L"COM", false},       {L"COM0", false},  {L"COM257", false}, {L"COM1000", false},    {L"COM01", false},
        {L"COM1:", false},     {L"com1 ", false}, {L" COM1", false},  {L"COM-1", false},      {L"COM+1", false},
        {L"COM\uFF11", false}, {L"NUL", false},   {L"LPT1", false},   {L"pipe\\COM1", false}, {L"\\\\.\\COM1", false},
    };
    for (const auto& [name, isPort] : cases)
        EXPECT_EQ(IsComPortName(name), isPort) << testing::PrintToString(std::wstring(name));
}

} // namespace
