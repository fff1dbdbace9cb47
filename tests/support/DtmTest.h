#pragma once

#include "dtmbaselibrary/foundation/BaseException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDtm.h"
#include "tools/frame/Ask.h"
#include "tools/frame/Registration.h"

namespace test {

// The texts that the log and the frame are given for these codes.
inline std::vector<std::wstring> TextsOf(std::initializer_list<ErrorCode> codes)
{
    std::vector<std::wstring> texts;
    for (const ErrorCode code : codes)
        texts.push_back(CBaseException({}, code).GetErrorText());
    return texts;
}

// For tests that drive a HostedDtm and watch its log.
class DtmTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { frame::RegisterServer(L"HarbrixSatellite_01.dll"); }

    // The messages of the errors logged since the last call.
    std::vector<std::wstring> TakeErrors()
    {
        std::vector<std::wstring> messages;
        for (const LogEntry& entry : m_log.Errors())
            messages.push_back(entry.message);
        m_log.Clear();
        return messages;
    }

    // The error messages that the frame was shown since the last call, which forgets all its events.
    static std::vector<std::wstring> TakeErrorMessages(frame::Frame& frame)
    {
        auto messages = frame.Events().Arguments(frame::Call::OnErrorMessage, 1);
        frame.Events().Clear();
        return messages;
    }

    LogCapture m_log;
};

} // namespace test
