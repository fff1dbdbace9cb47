/*
 * Drives the modem access and the HART functions against a simulated line, from single exchanges
 * to scans and address changes. The ModemAccess fixture attaches a Loop, sets up the modem on COM1
 * and gives the tests recorders for log lines, bursts and progress reports. Tests change devices
 * or inject faults through the loop, act through modem or functions, and then compare results, log
 * and recorded exchanges. Functions work over the same modem, so closing it or setting it up again
 * also affects a running scan.
 */
#include "interfaces/Quelbridge.h"
#include "interfaces/TypeLibraries.h"
#include "modemaccess/GeneralComponentsFactory.h"
#include "platform/com/Bstr.h"
#include "platform/com/Dual.h"
#include "platform/com/Object.h"
#include "platform/Text.h"
#include "scanlist/ScanDeviceIdentificationList.h"
#include "tests/support/BurstRecorder.h"
#include "tests/support/Wait.h"
#include "tools/loop/Loop.h"

#include <future>
#include <gmock/gmock.h>

using namespace loop;
using namespace testing;

namespace {

class LogRecorder : public IMessageLogger
{
public:
    void LogMessage(const std::wstring& text) override
    {
        // Several threads may exchange at once, and their messages arrive here. Lines takes the
        // same lock and returns a copy, so that a test can read while logging goes on.
        const std::lock_guard lock(m_lock);
        m_lines.push_back(Narrow(text));
    }

    std::vector<std::string> Lines() const
    {
        const std::lock_guard lock(m_lock);
        return m_lines;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
};

class ProgressRecorder : public com::ObjectRoot, public com::Dual<IProgressNotification, kQuelbridgeLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IProgressNotification, IDispatch>;

    STDMETHODIMP Progress(BSTR message, short percentage, VARIANT_BOOL* cancel) override
    {
        // Text and number are joined, as in "Scanning ... 25". The report is stored before cancels
        // is asked, so the one that ends a scan is recorded too.
        reports.push_back(Narrow(com::View(message)) + ' ' + std::to_string(percentage));
        *cancel = cancels(percentage) ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    std::vector<std::string> reports;
    std::function<bool(int percentage)> cancels = [](int) { return false; };
};

struct CancelPoll : IScanCallback
{
    bool IsCancelled() override { return cancelled; }
    bool cancelled = false;
};

auto LogLine(const std::string& text)
{
    // Matches a line by its time stamp with milliseconds, two blanks, the given ending and the
    // line break. The time itself can't be predicted, so only its form is checked.
    return AllOf(ContainsRegex(R"(^\d+-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d\d  )"), EndsWith(text + "\r\n"));
}

struct ModemAccess : Test
{
    // A constructor can't use ASSERT_EQ, which returns from the function, so a failed set-up is
    // reported but the test still runs.
    ModemAccess() { EXPECT_EQ(modem.Setup(L"COM1", false, false, 5, 0, 0, 3, &bursts), 0); }

    // Has the device at polling address 0 echo the data.
    Bytes Echo(const Bytes& data)
    {
        CHartMessage request;
        request.SetLongAddress({0x24, 0x11, {0x01, 0x23, 0x45}});
        request.SetCommand(Device::kEchoCommand);
        request.SetPreambleCount(3);
        request.SetDataToBuffer(data.data(), data.size());
        const CHartMessage reply = modem.Transact(request);
        return {reply.GetData().begin(), reply.GetData().end()};
    }

    // Reads the scan result back through the list parser, so the tests compare identities and not
    // the text of the list.
    std::vector<DeviceIdentity> Found() const
    {
        std::vector<CScanDeviceIdentification> devices;
        int count = 0;
        EXPECT_TRUE(CScanDeviceIdentificationList().GetScanResultList(Narrow(result.View()).c_str(), devices, count));
        std::vector<DeviceIdentity> identities;
        for (const auto& device : devices)
            identities.push_back(device.GetIdentity());
        return identities;
    }

    // The order of the members matters: the line exists before the modem is set up on it, and the
    // line, log and bursts are destroyed only after the factory that uses them.
    Loop line;
    LogRecorder log;
    test::BurstRecorder bursts;
    CGeneralComponentsFactory factory{&log};
    IHARTModemAccess& modem = *factory.GetModemAdapter("RS232");
    IHARTFunctions& functions = *factory.GetFunctions();
    com::Ptr<ProgressRecorder> progress = com::Make<ProgressRecorder>();
    com::Bstr result;
};

auto At(int address, const std::string& tag)
{
    return AllOf(Field(&DeviceIdentity::shortAddress, address), Field(&DeviceIdentity::tag, tag));
}

TEST_F(ModemAccess, ExchangesAndLogsInEitherAccessModeAndAsEitherMaster)
{
    EXPECT_EQ(factory.GetModemAdapter("USB"), nullptr);
    EXPECT_EQ(Echo({7}), Bytes{7});
    EXPECT_TRUE(line.GetPortStatus().state.fRtsControl == RTS_CONTROL_TOGGLE);

    ASSERT_EQ(modem.Setup(L"COM1", true, true, 5, 0, 0, 3, nullptr), 0);
    EXPECT_EQ(Echo({7}), Bytes{7});
    EXPECT_TRUE(line.GetPortStatus().state.fRtsControl == RTS_CONTROL_DISABLE);
    // The address begins with 24 here and with A4 in the first log line. The difference is the top
    // bit, 80, which tells the primary master from the secondary one.
    EXPECT_EQ(line.Exchanges().back().request, FromHex("FFFFFF 82 2411012345 80 01 07 56"));

    // The byte count of a frame is a single byte, so 256 data bytes can't be sent. The error comes
    // before anything goes out: the line still counts two exchanges, while the log gains an error
    // line.
    EXPECT_THROW(Echo(Bytes(256)), std::length_error);
    EXPECT_EQ(line.Exchanges().size(), 2U);
    EXPECT_THAT(
        log.Lines(),
        ElementsAre(LogLine("Request  address 24-11-012345, command 128: FF FF FF 82 A4 11 01 23 45 80 01 07 D6"),
                    LogLine("status 00 00: FF FF FF FF FF 86 A4 11 01 23 45 80 03 00 00 07 D0"),
                    LogLine("82 24 11 01 23 45 80 01 07 56"), HasSubstr("Reply"), HasSubstr("Error")));
}

TEST_F(ModemAccess, CanBeSetUpAgainAfterAFailureOrClosing)
{
    line.SetModem(ModemState::Unplugged);
    EXPECT_NE(modem.Setup(L"COM1", false, false, 5, 0, 0, 3, nullptr), 0);
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("COM1")));
    EXPECT_THROW(Echo({1}), std::runtime_error);

    line.SetModem(ModemState::PluggedIn);
    // Open takes no parameters, so the modem has kept its port from an earlier Setup although the
    // last one failed.
    EXPECT_TRUE(modem.Open());
    EXPECT_EQ(Echo({2}), Bytes{2});

    modem.Close();
    EXPECT_FALSE(line.IsPortOpen());
    EXPECT_THROW(Echo({3}), std::runtime_error);
    // A closed modem must not look like a line without devices, so the scan throws instead of
    // returning an empty list.
    EXPECT_THROW(functions.Scan(nullptr, nullptr, result.Put()), std::runtime_error);
    EXPECT_THROW(functions.SetDeviceAddress(0, 9), std::runtime_error);
}

TEST_F(ModemAccess, EachThreadGetsItsOwnReplies)
{
    // The scan below competes with these threads for the line. Leaving the scope joins them, which
    // happens before the fixture is destroyed.
    std::vector<std::jthread> threads;
    for (std::uint8_t thread = 0; thread < 3; ++thread) {
        threads.emplace_back([this, thread] {
            // Each pair of thread and round occurs once, so a reply handed to the wrong thread
            // can't pass unnoticed.
            for (std::uint8_t round = 0; round < 50; ++round)
                EXPECT_EQ(Echo({thread, round}), (Bytes{thread, round}));
        });
    }
    EXPECT_TRUE(functions.Scan(nullptr, nullptr, result.Put()));
    EXPECT_EQ(Found().size(), 4U);
}

TEST_F(ModemAccess, CloseWaitsForTheRunningExchange)
{
    ASSERT_EQ(modem.Setup(L"COM1", false, false, 5, 5, 0, 3, nullptr), 0);
    line.Inject(Fault::HeldReply);
    auto running = std::async(std::launch::async, [&] { return Echo({1}); });
    // Closing may start only once the request is on the line; otherwise Close could win and the
    // exchange would fail instead of being waited for.
    ASSERT_TRUE(line.WaitForRequests(1));
    auto closing = std::async(std::launch::async, [&] { modem.Close(); });

    // A scan of no addresses needs no turn on the line, and throws from the moment that closing has begun.
    ASSERT_TRUE(test::PumpUntil([&] {
        return Value([&] { functions.ScanAddressRange(1, 0, nullptr, nullptr, nullptr); }, Throws<std::exception>());
    }));
    line.ReleaseHeldReplies();
    closing.get();
    EXPECT_FALSE(line.IsPortOpen());
    EXPECT_EQ(running.get(), Bytes{1});
}

TEST_F(ModemAccess, PassesOnOnlySoundBurstFramesWithALongAddress)
{
    // The first frame has a short address, the second is a reply and no burst, and the third ends
    // in 00 where the XOR of its bytes gives 16. Only the fourth, with the right checksum, may be
    // passed on.
    for (const char* frame : {"FFFF 01 C2 00 02 0000 C1", "FFFF 86 6411012345 01 02 0000 97",
                              "FFFF 81 E411012345 01 03 0000 07 00", "FFFF 81 E411012345 01 03 0000 07 16"})
        line.Transmit({FromHex(frame)});
    // The good frame is sent last, so once it has arrived the three others have been dealt with.
    ASSERT_TRUE(test::PumpUntil([&] { return !bursts.Bursts().empty(); }));
    EXPECT_THAT(bursts.Bursts(), ElementsAre("2411012345 FFFF81E411012345010300000716"));
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("Burst"), HasSubstr("Reply"), HasSubstr("Burst")));
}

TEST_F(ModemAccess, AScanListsTheDevicesThatIdentifyThemselves)
{
    line.ChangeDevice(1, [](Device& device) { device.tag = "A&B <'\">"; });
    // Device 2 answers command 13 with an error status, which costs it only its tag. Device 3
    // below fails command 0, the identification, and is left out of the list.
    line.ChangeDevice(2, [](Device& device) { device.fixedAnswers[13] = {64, 0}; });
    line.ChangeDevice(3, [](Device& device) { device.fixedAnswers[0] = {0x88, 0}; });

    EXPECT_TRUE(functions.ScanAddressRange(0, 4, nullptr, progress.Get(), result.Put()));
    EXPECT_THAT(Found(), ElementsAre(DeviceIdentity{0, "HART", 5, 228, 17, 14, "3", "PT-101", 0x012345, 2, 0},
                                     At(1, "A&B <'\">"), At(2, "")));
    // The percentage is reported before an address is asked: five addresses give steps of 100 / 5
    // = 20, so address 4 is announced at 80.
    EXPECT_THAT(progress->reports, ElementsAre("Scanning ... 0", "Scanning ... 20", "Scanning ... 40",
                                               "Scanning ... 60", "Scanning ... 80", "Scan Finished! 100"));
    EXPECT_THAT(log.Lines().back(), LogLine("Error    address 4, command 0: No reply."));

    // Address 64 would go out as 0.
    EXPECT_TRUE(functions.ScanAddressRange(64, 255, nullptr, nullptr, result.Put()));
    EXPECT_THAT(Found(), IsEmpty());
}

TEST_F(ModemAccess, AScanEndsWhenCancelledEitherWayOrWhenTheModemCloses)
{
    CancelPoll poll;
    // Only the first way returns true and so cancels through the progress report. The second sets
    // the flag of the poll and returns false. The third returns false when Setup succeeds, so
    // there the scan ends because the modem was set up anew.
    const std::function<bool()> kWays[] = {
        [] { return true; },
        [&] { return !(poll.cancelled = true); },
        // Also shows that no lock is held during a report, and that a new set-up does not revive the scan.
        [&] { return modem.Setup(L"COM1", false, false, 5, 0, 0, 3, nullptr) != 0; },
    };
    for (const auto& way : kWays) {
        poll.cancelled = false;
        // The comparison comes first, so that way() runs only at 25 percent. By then address 0
        // alone has been asked, and the cancelled scan still returns that device.
        progress->cancels = [&](int percentage) { return percentage == 25 && way(); };
        EXPECT_FALSE(functions.Scan(&poll, progress.Get(), result.Put()));
        EXPECT_THAT(Found(), ElementsAre(At(0, "PT-101")));
        EXPECT_EQ(progress->reports.back(), "Scanning ... 25");
    }
}

TEST_F(ModemAccess, AFailingPortIsNoEmptyLoop)
{
    ASSERT_EQ(modem.Setup(L"COM1", true, false, 5, 0, 0, 3, nullptr), 0);
    // The port vanishes after a successful Setup, so the failure shows up during the scan, which
    // must not pass it off as an empty result.
    line.SetModem(ModemState::Removed);
    EXPECT_THROW(functions.Scan(nullptr, nullptr, result.Put()), std::exception);
    EXPECT_THAT(log.Lines().back(), HasSubstr("Error accessing the serial port"));
}

TEST_F(ModemAccess, ChangesAnAddressAlsoWhenTheConfirmationIsLost)
{
    EXPECT_TRUE(functions.SetDeviceAddress(1, 63));
    EXPECT_TRUE(functions.ScanAddressRange(63, 63, nullptr, nullptr, result.Put()));
    EXPECT_THAT(Found(), ElementsAre(At(63, "TT-202")));

    // Two undisturbed exchanges are queued ahead of the lost reply, so that it strikes the
    // confirmation and not one of the requests before it.
    line.Inject(Fault::None, 2);
    line.Inject(Fault::LostReply);
    // Address 1 is free only because its device moved to 63 above; an address in use would be
    // refused.
    EXPECT_TRUE(functions.SetDeviceAddress(0, 1));
    EXPECT_EQ(line.Devices()[0].pollingAddress, 1);
}

TEST_F(ModemAccess, RefusesAnAddressThatCannotBeHad)
{
    EXPECT_TRUE(functions.SetDeviceAddress(2, 2));
    EXPECT_FALSE(functions.SetDeviceAddress(2, 64));
    EXPECT_FALSE(functions.SetDeviceAddress(-1, 9));
    // Keeping the same address succeeds and the two addresses out of range fail, all without a
    // request on the line.
    EXPECT_THAT(line.Exchanges(), IsEmpty());

    EXPECT_FALSE(functions.SetDeviceAddress(2, 3)) << "in use";
    EXPECT_FALSE(functions.SetDeviceAddress(9, 10)) << "no device";
    EXPECT_FALSE(functions.SetDeviceAddress(2, 16)) << "HART 5 ends at 15";
    EXPECT_EQ(line.Devices()[2].pollingAddress, 2);
}

} // namespace
