#pragma once

#include "driver/IHARTDriverCallBack.h"
#include "driver/SerialIoException.h"

// A long address as the exports take it. Unlike on the wire, the least significant byte of the device id comes first.
struct CHartLongAddress
{
    unsigned char manufacturerId; // only the low six bits are used
    unsigned char deviceType;
    unsigned char deviceIdLow;
    unsigned char deviceIdMiddle;
    unsigned char deviceIdHigh;
};

// The serial HART modem driver. Any thread, but one call at a time for each handle.
extern "C" {

// Always 0.
QUELWIRE_API int Initialize();
// Always true.
QUELWIRE_API bool CheckAddress(unsigned char address);

// Opens the port ("COM1") and starts listening; null on any failure. With handshakeAccess the port keys the modem,
// which must show DSR; without, the driver keys it. With secondFlag requests are those of the secondary master.
// Requests use the preamble count given to Write, and the scan addresses are not used.
QUELWIRE_API void* ModemSetup(const wchar_t* port, bool handshakeAccess, bool secondFlag, int preambles, int retries,
                              int scanStartAddress, int scanEndAddress, IHARTDriverCallBack* callback);
// Closes the port and sets the handle to null.
QUELWIRE_API void ModemClose(void** handle);

// Sends a request to the long address, or without one to the short address, and keeps the reply for Read.
// 0 when done, -1 for a null handle. Throws serial_io_exception when the last retry fails; the request is then
// withdrawn and never sent again.
QUELWIRE_API int Write(void* handle, CHartLongAddress* longAddress, unsigned char shortAddress,
                       unsigned char preambleCount, bool unused, unsigned char command, unsigned char* data,
                       unsigned int dataLength);
// Write with the shorter time-outs of a scan.
QUELWIRE_API int Write_ForScanningCommand(void* handle, CHartLongAddress* longAddress, unsigned char shortAddress,
                                          unsigned char preambleCount, bool unused, unsigned char command,
                                          unsigned char* data, unsigned int dataLength);
// Copies the kept reply, from its first preamble to its checksum, and zeroes the rest of the buffer.
// 0 when done, -1 for a null handle.
QUELWIRE_API int Read(void* handle, CHartLongAddress*, unsigned char, unsigned char, bool, unsigned char,
                      unsigned char* buffer, unsigned int bufferSize, unsigned int* count);

} // extern "C"

// Read never has more bytes than this to give.
inline constexpr unsigned int kMaxKeptReplySize = 512;
