/*
 * Checks that Loop objects act as serial ports: each one makes its port visible for as long as it
 * lives, and serves a driver that is loaded after it. The first test asks the system which ports
 * exist. The second drives two ports through the exports of Quelwire.dll and then reads the
 * exchanges that the loops recorded.
 */
#include "tools/loop/Loop.h"
#include "driver/Quelwire.h"

#include <gmock/gmock.h>

using namespace loop;

namespace {

std::vector<int> ListedPorts()
{
    std::vector<int> ports;
    for (int number = 1; number <= 256; ++number) {
        COMMCONFIG config{};
        DWORD size = sizeof config;
        // A port counts as present when the system returns a default configuration for it, which
        // needs no open handle.
        if (GetDefaultCommConfigW((L"COM" + std::to_wstring(number)).c_str(), &config, &size))
            ports.push_back(number);
    }
    return ports;
}

TEST(Loop, TheAttachedPortsAreTheOnlyOnes)
{
    const Loop first({.portName = L"COM3"});
    {
        const Loop second({.portName = L"COM12"});
        EXPECT_THAT(ListedPorts(), testing::ElementsAre(3, 12));
    }
    EXPECT_THAT(ListedPorts(), testing::ElementsAre(3));
}

TEST(Loop, TwoLoopsServeADllThatIsLoadedLaterAndAgain)
{
    Loop lines[] = {Loop({.portName = L"COM1"}), Loop({.portName = L"COM2", .pace = Pace::Wire})};
    for (std::size_t round = 1; round <= 2; ++round) {
        // In round 2 this also shows that the end of round 1 really unloaded the DLL.
        ASSERT_EQ(GetModuleHandleW(L"Quelwire.dll"), nullptr);
        const UniqueLibrary driver(LoadLibraryW(L"Quelwire.dll"));
        ASSERT_TRUE(driver);
        std::vector<void*> modems;
        for (const Loop& line : lines) {
            const auto setUp = FindExport<decltype(ModemSetup)>(driver.get(), "ModemSetup");
            modems.push_back(setUp(line.PortName().c_str(), true, false, 5, 0, 0, 0, nullptr));
        }
        for (void*& modem : modems) {
            EXPECT_EQ(FindExport<decltype(Write)>(driver.get(), "Write")(modem, nullptr, 1, 5, false, 0, nullptr, 0),
                      0);
            FindExport<decltype(ModemClose)>(driver.get(), "ModemClose")(&modem);
        }
        for (const Loop& line : lines) {
            // The loops outlive the DLL, so their exchanges add up: one after round 1, two after
            // round 2.
            ASSERT_EQ(line.Exchanges().size(), round);
            const Exchange exchange = line.Exchanges().back();
            EXPECT_GE(exchange.replyEnded.value() - exchange.requestBegan, line.WireTime(exchange));
        }
    }
}

} // namespace
