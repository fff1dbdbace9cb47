#pragma once

#include <string>

// Takes the communication log. Called on whichever thread is talking or listening, also on several at once and in
// the middle of an exchange: it must not wait for another thread nor call the modem access.
class IMessageLogger
{
public:
    // One time-stamped line, ended by CR LF.
    virtual void LogMessage(const std::wstring& text) = 0;

protected:
    ~IMessageLogger() = default;
};
