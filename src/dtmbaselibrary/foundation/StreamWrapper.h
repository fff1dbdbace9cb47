#pragma once

#include "platform/com/Ptr.h"
#include "platform/com/Variant.h"

#include <objidl.h>

#include <cstdint>
#include <string>
#include <string_view>

// Reads and writes the values of a data set at a stream's current position.
// A failed or short read or write raises StreamError; for texts, see CStringUtilities.
class CStreamWrapper final
{
public:
    explicit CStreamWrapper(IStream* stream);

    static com::Ptr<IStream> CreateMemoryStream();

    IStream* GetStream() const { return m_stream.Get(); }

    std::uint32_t ReadDWORD();
    void WriteDWORD(std::uint32_t value);
    // A stream with nothing left at all gives the empty text.
    std::wstring ReadString();
    void WriteString(std::wstring_view text);
    // A 16-bit type, then the value. Objects are refused: a project file must not create COM classes.
    com::Variant ReadVariant();
    void WriteVariant(const VARIANT& value);

    void ResetSeekPointer();
    // Remembers the current position for RestoreSeekPointer and returns it.
    std::uint32_t StoreSeekPointer();
    void RestoreSeekPointer();

    // The current position, which is the size of what has just been written.
    std::uint32_t GetDataSizeInBytes() const;
    static std::uint32_t GetDataSizeInBytes(IStream* stream);

    // A data set is read from where the frame left the stream, unless that is its end: then from the start.
    void FindInitialReadPosition();

private:
    com::Ptr<IStream> m_stream;
    std::uint64_t m_storedPosition = 0;
};

// Copies exactly that many bytes and returns their number; anything less raises StreamError.
std::uint32_t CopyStreamData(IStream* source, IStream* target, std::uint32_t count);
