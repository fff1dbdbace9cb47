/*
 * Wraps a COM memory stream that is filled at construction and can be read back in full without
 * moving its position.
 */
#include "tools/frame/ProjectStream.h"

namespace frame {

ProjectStream::ProjectStream(std::span<const std::uint8_t> contents)
{
    // TRUE frees the memory with the last reference to the stream.
    com::Check(CreateStreamOnHGlobal(nullptr, TRUE, m_stream.Put()));
    if (!contents.empty())
        com::Check(m_stream->Write(contents.data(), static_cast<ULONG>(contents.size()), nullptr));
    // Writing has moved the position to the end, where a reader would find nothing.
    com::Check(m_stream->Seek({}, STREAM_SEEK_SET, nullptr));
}

Bytes ProjectStream::Contents() const
{
    STATSTG status{};
    com::Check(m_stream->Stat(&status, STATFLAG_NONAME));
    Bytes contents(status.cbSize.LowPart);
    if (contents.empty())
        return contents;

    // A clone has a position of its own.
    com::Ptr<IStream> reader;
    com::Check(m_stream->Clone(reader.Put()));
    com::Check(reader->Seek({}, STREAM_SEEK_SET, nullptr));
    com::Check(reader->Read(contents.data(), status.cbSize.LowPart, nullptr));
    return contents;
}

} // namespace frame
