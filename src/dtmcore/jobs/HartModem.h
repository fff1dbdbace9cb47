#pragma once

#include "dtmbaselibrary/HART/DataExchangeStatus.h"
#include "modemaccess/GeneralComponentsFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

// How the HART jobs use the modem access and its settings. Any thread.

// What a device said, in a reply or a burst frame.
struct HartReply
{
    explicit HartReply(const CHartMessage& message);

    std::uint8_t command;
    CDataExchangeStatus status;
    std::vector<std::uint8_t> data;
};

inline constexpr char kInvalidReturnFrame[] = "Invalid return frame.";

template <class Component>
Component& Required(Component* component)
{
    if (!component)
        throw std::runtime_error("The returned pointer is empty");
    return *component;
}

IHARTModemAccess& ModemOf(CGeneralComponentsFactory& factory);

// A setting without a value is the empty text.
std::string SettingOf(CGeneralComponentsFactory& factory, const wchar_t* key);
std::uint8_t PreambleCountOf(CGeneralComponentsFactory& factory);
bool IsPrimaryMaster(CGeneralComponentsFactory& factory);

// A request that still lacks its address.
CHartMessage NewRequest(CGeneralComponentsFactory& factory, std::uint8_t command);

// Throws what the modem access throws, and for anything but a device's reply.
HartReply TransactAndDecode(IHARTModemAccess& modem, const CHartMessage& request);

// Only inside a catch clause: what an error answer says of the failure.
std::wstring DescriptorOfCurrentException();
