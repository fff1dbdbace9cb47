#include "dtmcore/jobs/HartModem.h"

#include "modemaccess/Utilities.h"
#include "platform/Text.h"

HartReply::HartReply(const CHartMessage& message)
    : command(message.GetCommand()), data(message.GetData().begin(), message.GetData().end())
{
    message.GetStatusBytes(status.statusValue, status.deviceStatus);
}

IHARTModemAccess& ModemOf(CGeneralComponentsFactory& factory)
{
    return Required(factory.GetModemAdapter(CGeneralComponentsFactory::kSerialAdapter));
}

std::string SettingOf(CGeneralComponentsFactory& factory, const wchar_t* key)
{
    const char* value = Required(factory.GetSettings()).GetValue(key);
    return value ? value : "";
}

std::uint8_t PreambleCountOf(CGeneralComponentsFactory& factory)
{
    return Utilities::to_unsigned_int8(SettingOf(factory, HartSetting::kPreambles).c_str());
}

bool IsPrimaryMaster(CGeneralComponentsFactory& factory)
{
    return Widen(SettingOf(factory, HartSetting::kMaster)) == HartSetting::kPrimaryMaster;
}

CHartMessage NewRequest(CGeneralComponentsFactory& factory, std::uint8_t command)
{
    CHartMessage request;
    request.SetMessageType(CHartMessage::MessageType::Request);
    request.SetPreambleCount(PreambleCountOf(factory));
    request.SetCommand(command);
    return request;
}

HartReply TransactAndDecode(IHARTModemAccess& modem, const CHartMessage& request)
{
    const CHartMessage reply = modem.Transact(request);
    if (reply.GetMessageType() != CHartMessage::MessageType::Reply)
        throw std::runtime_error(kInvalidReturnFrame);
    return HartReply(reply);
}

std::wstring DescriptorOfCurrentException()
{
    try {
        throw;
    } catch (const std::exception& error) {
        return Widen(error.what());
    } catch (...) {
        return {};
    }
}
