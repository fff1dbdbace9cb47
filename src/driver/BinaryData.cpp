#include "driver/BinaryData.h"

#include <algorithm>
#include <new>

namespace driver {
namespace {

class OutOfMemory : public std::bad_alloc
{
public:
    const char* what() const noexcept override { return "No memory at CBinaryData::EnsureSize"; }
};

} // namespace

void CBinaryData::EnsureSize(std::size_t capacity)
{
    try {
        m_storage.resize(std::max(capacity, m_storage.size()));
    } catch (const std::exception&) {
        throw OutOfMemory();
    }
    std::fill(m_storage.begin() + static_cast<std::ptrdiff_t>(m_size), m_storage.end(), 0);
}

void CBinaryData::SetData(const std::uint8_t* bytes, std::size_t count)
{
    if (!bytes || count == 0) {
        *this = {};
        return;
    }
    m_size = std::min(m_size, count);
    EnsureSize(count);
    std::copy_n(bytes, count, m_storage.begin());
    m_size = count;
}

} // namespace driver
