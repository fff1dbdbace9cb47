#pragma once

#include <cstdint>

class CStreamWrapper;

// The formats of the data-set image, each named for what it added. A later one is read like the newest.
enum class ImageVersion : std::uint32_t
{
    Headerless = 0,
    Header = 1,
    DataSetState = 2,
    ModifiedInDevice = 3,
    Repository = 4,
    Current = Repository,
};

// The start of a data-set image: an identification text, the format version and the number of parts.
struct CStorageHeader
{
    // Always writes the current version.
    void Write(CStreamWrapper& stream);
    // Without the identification, the image is a headerless one and the stream stays where it was.
    void Read(CStreamWrapper& stream);

    ImageVersion version = ImageVersion::Current;
    std::uint32_t partCount = 0;
};
