/*
 * Drives CSerial through a Loop object that plays the far end of COM1. The fixture opens the port,
 * the tests set it up or send bytes from the line, and results come back as return values or as a
 * serial_io_exception whose code is compared. Reads and waits take a time limit, so a call that
 * cannot finish ends in Timeout instead of hanging.
 */
#include "driver/Serial.h"
#include "driver/SerialIoException.h"
#include "tools/loop/Loop.h"

#include <gmock/gmock.h>

using driver::CSerial;

namespace {

auto Fails(SerialError error)
{
    return testing::Throws<serial_io_exception>(testing::Property(&serial_io_exception::GetError, error));
}

struct Serial : testing::Test
{
    Serial() { port.Open(L"\\\\.\\COM1", 2048, 2048, true); }

    // Declared before the port, so it exists when the constructor opens COM1 and is destroyed
    // after the port.
    loop::Loop line;
    CSerial port;
};

TEST_F(Serial, TellsAMissingPortFromABusyAndAClosedOne)
{
    CSerial other;
    EXPECT_THAT([&] { other.Open(L"\\\\.\\COM2", 0, 0, true); }, Fails(SerialError::NotPresent));
    // The fixture still holds COM1, hence AccessDenied rather than NotPresent.
    EXPECT_THAT([&] { other.Open(L"\\\\.\\COM1", 0, 0, true); }, Fails(SerialError::AccessDenied));
    EXPECT_FALSE(other.IsOpen());

    char byte = 0;
    EXPECT_THAT([&] { other.Read(&byte, 1, nullptr, nullptr, 10); }, Fails(SerialError::NotOpen));
    EXPECT_THAT([&] { other.GetBaudrate(); }, Fails(SerialError::NotOpen));
    EXPECT_FALSE(other.SetRTS(true));

    port.Close();
    // This works only after the fixture's Close. Opened with false as last argument, the port
    // refuses a read with a time limit.
    other.Open(L"\\\\.\\COM1", 0, 0, false);
    EXPECT_THAT([&] { other.Read(&byte, 1, nullptr, nullptr, 10); }, Fails(SerialError::Unsupported));
}

TEST_F(Serial, SetsTheLineAndTheHandshake)
{
    DCB inherited = port.GetState();
    // Sets the three flags first, so that Setup has something to clear.
    inherited.fNull = inherited.fErrorChar = inherited.fAbortOnError = TRUE;
    port.SetState(inherited);

    port.Setup(1200, 8, ODDPARITY, ONESTOPBIT);
    EXPECT_FALSE(port.GetState().fNull || port.GetState().fErrorChar || port.GetState().fAbortOnError);
    EXPECT_EQ(port.GetBaudrate(), 1200U);
    EXPECT_EQ(port.GetParity(), ODDPARITY);
    port.Setup(1200, 7, NOPARITY, TWOSTOPBITS);
    EXPECT_FALSE(port.GetState().fParity);
    EXPECT_EQ(port.GetDataBits(), 7);
    EXPECT_EQ(port.GetStopBits(), TWOSTOPBITS);

    for (const auto mode : {CSerial::Handshake::Software, CSerial::Handshake::None, CSerial::Handshake::Hardware}) {
        port.SetupHandshaking(mode);
        EXPECT_EQ(port.GetHandshaking(), mode);
    }
    port.SetupHandshaking(CSerial::Handshake::HartModem);
    const DCB state = port.GetState();
    EXPECT_TRUE(!state.fOutxCtsFlow && state.fOutxDsrFlow && !state.fOutX && !state.fInX && !state.fDsrSensitivity);
    EXPECT_TRUE(state.fDtrControl == DTR_CONTROL_ENABLE && state.fRtsControl == RTS_CONTROL_TOGGLE);

    // An unknown mode must be refused before the timeouts are touched.
    EXPECT_THAT([&] { port.SetupReadTimeouts(CSerial::ReadMode{2}); }, Fails(SerialError::Unsupported));
    EXPECT_EQ(port.GetTimeouts().ReadIntervalTimeout, MAXDWORD);
}

TEST_F(Serial, AReadThatTimesOutHasEndedWhenItThrows)
{
    port.SetupReadTimeouts(CSerial::ReadMode::Blocking);
    // Three bytes cannot fill the ten-byte buffer, so the read times out but still reports a count
    // of 3. It must not stay pending, because the buffer lives on this stack.
    line.Transmit({{1, 2, 3}});
    char buffer[10];
    DWORD count = 0;
    EXPECT_THAT([&] { port.Read(buffer, sizeof buffer, &count, nullptr, 20); }, Fails(SerialError::Timeout));
    EXPECT_FALSE(line.GetPortStatus().readPending);
    EXPECT_EQ(count, 3U);
}

TEST_F(Serial, WaitsForTheEventCharacter)
{
    port.SetEventChar('!', true);
    EXPECT_THAT([&] { port.WaitEvent(nullptr, 10); }, Fails(SerialError::Timeout));

    const UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED operation{};
    operation.hEvent = event.get();
    // Given an OVERLAPPED, the wait returns at once, which lets this same thread send the
    // character afterwards.
    port.WaitEvent(&operation, INFINITE);
    line.Transmit({{'!'}});
    ASSERT_EQ(WaitForSingleObject(event.get(), 60'000), WAIT_OBJECT_0);
    EXPECT_EQ(port.GetEventResult(), DWORD{EV_RXFLAG});
}

} // namespace
