#include "dtmbaselibrary/frame/StorageHeader.h"

#include "dtmbaselibrary/foundation/StreamWrapper.h"

namespace {

constexpr std::wstring_view kIdentification = L"786733B6-1A38-4008-8279-35199C31106C";

bool ReadIdentification(CStreamWrapper& stream)
{
    try {
        return stream.ReadString() == kIdentification;
    } catch (...) {
        // The same bytes are read again as the device type, which reports what is wrong with them.
        return false;
    }
}

} // namespace

void CStorageHeader::Write(CStreamWrapper& stream)
{
    version = ImageVersion::Current;
    stream.WriteString(kIdentification);
    stream.WriteDWORD(static_cast<std::uint32_t>(version));
    stream.WriteDWORD(partCount);
}

void CStorageHeader::Read(CStreamWrapper& stream)
{
    stream.StoreSeekPointer();
    if (ReadIdentification(stream)) {
        version = static_cast<ImageVersion>(stream.ReadDWORD());
        partCount = stream.ReadDWORD();
    } else {
        version = ImageVersion::Headerless;
        stream.RestoreSeekPointer();
    }
}
