#include "platform/ComPortList.h"

#include "tools/loop/Loop.h"

#include <gmock/gmock.h>

namespace {

TEST(ComPortList, ReplacesTheListByThePortsUpTo256InNumericOrder)
{
    const loop::Loop tooHigh({.portName = L"COM257"});
    const loop::Loop highest({.portName = L"COM256"});
    const loop::Loop lower({.portName = L"COM99"});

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

} // namespace
