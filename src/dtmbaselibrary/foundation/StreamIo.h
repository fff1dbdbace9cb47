#pragma once

// Reads and writes that move all of their bytes or fail. A stream reports its end, and sometimes a full disk,
// as a success with a smaller count; these turn that into STG_E_READFAULT and STG_E_MEDIUMFULL.
// Only S_OK means done.

#include <objidl.h>

#include <cstdint>
#include <string>

HRESULT ReadExactly(IStream& stream, void* buffer, std::uint32_t size);
HRESULT WriteExactly(IStream& stream, const void* buffer, std::uint32_t size);

// UTF-16 text of a size that was itself read from the stream and is not to be trusted: the text grows only
// as its bytes arrive.
HRESULT ReadUtf16(IStream& stream, std::uint32_t sizeInBytes, std::wstring& text);

// The largest piece that is moved at once.
inline constexpr std::uint32_t kStreamChunkSize = 64 * 1024;
