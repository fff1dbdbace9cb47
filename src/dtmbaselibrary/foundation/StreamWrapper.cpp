#include "dtmbaselibrary/foundation/StreamWrapper.h"

#include "dtmbaselibrary/foundation/BaseException.h"
#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/Log.h"
#include "dtmbaselibrary/foundation/StreamIo.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
#include "dtmbaselibrary/foundation/VariantStream.h"
#include "platform/com/Error.h"

#include <algorithm>
#include <vector>

namespace {

void Check(const Location& location, HRESULT result)
{
    if (result != S_OK)
        throw CBaseException(location, ErrorCode::StreamError, CConversions::LongToString(result));
}

IStream& Initialized(const Location& location, IStream* stream)
{
    if (!stream)
        throw CBaseException(location, ErrorCode::NotInitialized);
    return *stream;
}

IStream& NotNull(IStream* stream)
{
    if (!stream)
        com::Raise(E_POINTER);
    return *stream;
}

// Returns the new position.
std::uint64_t Seek(const Location& location, IStream& stream, STREAM_SEEK origin, std::uint64_t offset = 0)
{
    LARGE_INTEGER move{};
    move.QuadPart = static_cast<LONGLONG>(offset);
    ULARGE_INTEGER position{};
    Check(location, stream.Seek(move, origin, &position));
    return position.QuadPart;
}

} // namespace

CStreamWrapper::CStreamWrapper(IStream* stream) : m_stream(stream) {}

com::Ptr<IStream> CStreamWrapper::CreateMemoryStream()
{
    com::Ptr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())))
        throw CBaseException(L"CStreamWrapper::CreateMemoryStream", ErrorCode::CannotCreateComObject, L"IStream");
    return stream;
}

std::uint32_t CStreamWrapper::ReadDWORD()
{
    const Location here = L"CStreamWrapper::ReadDWORD";
    std::uint32_t value = 0;
    Check(here, ReadExactly(Initialized(here, GetStream()), &value, sizeof value));
    return value;
}

void CStreamWrapper::WriteDWORD(std::uint32_t value)
{
    const Location here = L"CStreamWrapper::WriteDWORD";
    Check(here, WriteExactly(Initialized(here, GetStream()), &value, sizeof value));
}

std::wstring CStreamWrapper::ReadString()
{
    return CStringUtilities::ReadFromStream(&Initialized(L"CStreamWrapper::ReadString", GetStream()));
}

void CStreamWrapper::WriteString(std::wstring_view text)
{
    CStringUtilities::WriteToStream(text, &Initialized(L"CStreamWrapper::WriteString", GetStream()));
}

com::Variant CStreamWrapper::ReadVariant()
{
    com::Variant value;
    Check(L"CStreamWrapper::ReadVariant", GetStream() ? ReadVariantFrom(*GetStream(), value) : E_INVALIDARG);
    return value;
}

void CStreamWrapper::WriteVariant(const VARIANT& value)
{
    Check(L"CStreamWrapper::WriteVariant", GetStream() ? WriteVariantTo(*GetStream(), value) : E_INVALIDARG);
}

void CStreamWrapper::ResetSeekPointer()
{
    Seek(L"CStreamWrapper::ResetSeekPointer", NotNull(GetStream()), STREAM_SEEK_SET);
}

std::uint32_t CStreamWrapper::StoreSeekPointer()
{
    const Location here = L"CStreamWrapper::StoreSeekPointer";
    m_storedPosition = Seek(here, Initialized(here, GetStream()), STREAM_SEEK_CUR);
    return static_cast<std::uint32_t>(m_storedPosition);
}

void CStreamWrapper::RestoreSeekPointer()
{
    const Location here = L"CStreamWrapper::RestoreSeekPointer";
    Seek(here, Initialized(here, GetStream()), STREAM_SEEK_SET, m_storedPosition);
}

std::uint32_t CStreamWrapper::GetDataSizeInBytes() const
{
    return GetDataSizeInBytes(GetStream());
}

std::uint32_t CStreamWrapper::GetDataSizeInBytes(IStream* stream)
{
    return static_cast<std::uint32_t>(Seek(L"CStreamWrapper::GetDataSizeInBytes", NotNull(stream), STREAM_SEEK_CUR));
}

void CStreamWrapper::FindInitialReadPosition()
{
    const Location here = L"CStreamWrapper::FindInitialReadPosition";
    IStream& stream = Initialized(here, GetStream());
    const std::uint64_t position = Seek(here, stream, STREAM_SEEK_CUR);
    if (position == 0)
        return;

    LogWarning({}, here, L"Stream pointer is not 0!");
    if (Seek(here, stream, STREAM_SEEK_END) == position) {
        LogWarning({}, here, L"Stream pointer was at the end of the stream. Set pointer to 0!");
        Seek(here, stream, STREAM_SEEK_SET);
    } else {
        m_storedPosition = Seek(here, stream, STREAM_SEEK_SET, position);
    }
}

std::uint32_t CopyStreamData(IStream* source, IStream* target, std::uint32_t count)
{
    IStream& from = NotNull(source);
    IStream& to = NotNull(target);
    std::vector<unsigned char> buffer(std::min(count, kStreamChunkSize));
    for (std::uint32_t left = count; left != 0;) {
        const std::uint32_t chunk = std::min(left, kStreamChunkSize);
        Check(L"CopyStreamData", ReadExactly(from, buffer.data(), chunk));
        Check(L"CopyStreamData", WriteExactly(to, buffer.data(), chunk));
        left -= chunk;
    }
    return count;
}
