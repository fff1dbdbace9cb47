#include "dtmbaselibrary/foundation/StreamIo.h"

#include <algorithm>

HRESULT ReadExactly(IStream& stream, void* buffer, std::uint32_t size)
{
    ULONG read = 0;
    const HRESULT result = stream.Read(buffer, size, &read);
    return result == S_OK && read != size ? STG_E_READFAULT : result;
}

HRESULT WriteExactly(IStream& stream, const void* buffer, std::uint32_t size)
{
    if (size == 0)
        return S_OK;

    ULONG written = 0;
    const HRESULT result = stream.Write(buffer, size, &written);
    return result == S_OK && written != size ? STG_E_MEDIUMFULL : result;
}

HRESULT ReadUtf16(IStream& stream, std::uint32_t sizeInBytes, std::wstring& text)
{
    text.clear();
    if (sizeInBytes % sizeof(wchar_t) != 0)
        return STG_E_READFAULT;

    for (std::uint32_t left = sizeInBytes; left != 0;) {
        const std::uint32_t chunk = std::min(left, kStreamChunkSize);
        const std::size_t end = text.size();
        text.resize(end + chunk / sizeof(wchar_t));
        if (const HRESULT result = ReadExactly(stream, text.data() + end, chunk); result != S_OK)
            return result;
        left -= chunk;
    }
    return S_OK;
}
