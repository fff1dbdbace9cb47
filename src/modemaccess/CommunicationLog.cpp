#include "modemaccess/CommunicationLog.h"

#include "platform/Text.h"

#include <cstdio>
#include <windows.h>

namespace {

std::string Hex(std::span<const std::uint8_t> bytes, std::string_view separator)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty())
            text += separator;
        text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
    return text;
}

std::string DescribeTarget(const CHartMessage& message)
{
    const LongAddress address = message.GetLongAddress();
    const std::uint8_t type[] = {address.manufacturerId, address.deviceType};
    const std::string device = message.HasLongAddress() ? Hex(type, "-") + '-' + Hex(address.deviceId, "")
                                                        : std::to_string(message.GetShortAddress());
    return "address " + device + ", command " + std::to_string(message.GetCommand());
}

std::string TimeStamp()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond, now.wMilliseconds);
    return text;
}

} // namespace

void CCommunicationLog::Frame(const CHartMessage& message) const
{
    const std::string bytes = ": " + Hex(message.GetFrame(), " ");
    if (message.GetMessageType() == CHartMessage::MessageType::Request) {
        Write("Request", DescribeTarget(message) + bytes);
        return;
    }
    std::uint8_t status[2];
    message.GetStatusBytes(status[0], status[1]);
    Write(message.GetMessageType() == CHartMessage::MessageType::Burst ? "Burst" : "Reply",
          DescribeTarget(message) + ", status " + Hex(status, " ") + bytes);
}

void CCommunicationLog::Failure(const CHartMessage& request, std::string_view reason) const
{
    Failure(DescribeTarget(request).append(": ").append(reason));
}

void CCommunicationLog::Failure(std::string_view reason) const
{
    Write("Error", reason);
}

void CCommunicationLog::Write(std::string_view kind, std::string_view text) const
{
    constexpr std::size_t kKindWidth = 9;
    if (!m_logger)
        return;
    try {
        std::string line = TimeStamp() + "  ";
        line.append(kind).append(kKindWidth - kind.size(), ' ').append(text).append("\r\n");
        m_logger->LogMessage(Widen(line));
    } catch (...) {
        // An exchange that has reached the device must not be reported as failed because of its log line.
    }
}
