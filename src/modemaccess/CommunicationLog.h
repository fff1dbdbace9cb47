#pragma once

#include "modemaccess/HartMessage.h"
#include "modemaccess/IMessageLogger.h"

// Words the lines of the communication log. A value; any thread. A logger that throws loses its line.
class CCommunicationLog
{
public:
    // The logger may be null.
    explicit CCommunicationLog(IMessageLogger* logger) : m_logger(logger) {}

    // The message is encoded or decoded.
    void Frame(const CHartMessage& message) const;
    void Failure(const CHartMessage& request, std::string_view reason) const;
    void Failure(std::string_view reason) const;

private:
    void Write(std::string_view kind, std::string_view text) const;

    IMessageLogger* m_logger;
};
