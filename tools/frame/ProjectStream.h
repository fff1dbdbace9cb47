#pragma once

#include "platform/com/Ptr.h"

#include <cstdint>
#include <span>
#include <vector>

namespace frame {

using Bytes = std::vector<std::uint8_t>;

// A memory stream that stands for a DTM's place in the frame's project file.
class ProjectStream
{
public:
    // Positioned at the start of the contents.
    explicit ProjectStream(std::span<const std::uint8_t> contents = {});

    IStream* Get() const { return m_stream.Get(); }

    // Everything in the stream, wherever its position is.
    Bytes Contents() const;

private:
    com::Ptr<IStream> m_stream;
};

} // namespace frame
