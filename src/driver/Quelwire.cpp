#include "driver/Quelwire.h"

#include "driver/HartCommunicator.h"
#include "platform/ScopeExit.h"

#include <algorithm>
#include <utility>

using namespace driver;

namespace {

constexpr int kDone = 0;
constexpr int kNullHandle = -1;

// What a handle points to. The reader thread shares the communicator, so that one that is stuck in the system cannot
// outlive it.
using Handle = std::shared_ptr<CHartCommunicator>;

CHartCommunicator& Communicator(void* handle)
{
    return **static_cast<Handle*>(handle);
}

LongAddress InWireOrder(const CHartLongAddress& address)
{
    return {address.manufacturerId,
            address.deviceType,
            {address.deviceIdHigh, address.deviceIdMiddle, address.deviceIdLow}};
}

} // namespace

int Initialize()
{
    return kDone;
}

bool CheckAddress(unsigned char)
{
    return true;
}

void* ModemSetup(const wchar_t* port, bool handshakeAccess, bool secondFlag, int preambles, int retries, int, int,
                 IHARTDriverCallBack* callback)
{
    if (!port)
        return nullptr;
    try {
        CSettings settings;
        settings.SetPort(port);
        settings.SetAccess(handshakeAccess ? Access::Handshake : Access::NoHandshake);
        settings.SetPrimaryMaster(!secondFlag);
        settings.SetPreambleCount(static_cast<std::uint8_t>(preambles));
        settings.SetRetries(retries);

        auto handle = std::make_unique<Handle>(std::make_shared<CHartCommunicator>());
        (*handle)->Open(settings, callback);
        return handle.release();
    } catch (...) {
        return nullptr;
    }
}

void ModemClose(void** handle)
{
    if (!handle || !*handle)
        return;
    const std::unique_ptr<Handle> owner(static_cast<Handle*>(std::exchange(*handle, nullptr)));
    (*owner)->Close();
}

int Write(void* handle, CHartLongAddress* longAddress, unsigned char shortAddress, unsigned char preambleCount, bool,
          unsigned char command, unsigned char* data, unsigned int dataLength)
{
    if (!handle)
        return kNullHandle;
    if (dataLength > kMaxDataSize || (dataLength != 0 && !data))
        throw serial_io_exception(SerialError::Unsupported);
    CHartCommunicator& communicator = Communicator(handle);

    CBinaryData requestData;
    requestData.SetData(data, dataLength);
    CHartMessage request;
    request.SetMessageType(MessageType::Request);
    request.SetCommand(command);
    request.SetPreambleCount(preambleCount);
    request.SetData(requestData);
    request.SetPrimaryMaster(communicator.GetSettings().IsPrimaryMaster());
    if (longAddress)
        request.SetLongAddress(InWireOrder(*longAddress));
    else
        request.SetShortAddress(shortAddress);
    request.Encode();

    const CHartMessage reply = communicator.Transact(request);
    communicator.KeepReply(reply.GetFrame(), std::min<std::size_t>(reply.GetFrameLength(), kMaxKeptReplySize));
    return kDone;
}

int Write_ForScanningCommand(void* handle, CHartLongAddress* longAddress, unsigned char shortAddress,
                             unsigned char preambleCount, bool unused, unsigned char command, unsigned char* data,
                             unsigned int dataLength)
{
    if (!handle)
        return kNullHandle;
    Communicator(handle).SetScanning(true);
    const ScopeExit endScanning([&] { Communicator(handle).SetScanning(false); });
    return Write(handle, longAddress, shortAddress, preambleCount, unused, command, data, dataLength);
}

int Read(void* handle, CHartLongAddress*, unsigned char, unsigned char, bool, unsigned char, unsigned char* buffer,
         unsigned int bufferSize, unsigned int* count)
{
    if (!handle)
        return kNullHandle;
    std::fill_n(buffer, bufferSize, 0);
    *count = static_cast<unsigned int>(Communicator(handle).CopyReply(buffer, bufferSize));
    return kDone;
}
