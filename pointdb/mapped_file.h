// A file mapped for reading, as the point database loader reads it: no copy of its bytes is made,
// and the pages that the reader has passed can be given back while it reads on, so that a large
// file never lies in memory whole beside the records built from it.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace dcs {

class MappedFile {
public:
    // The file's bytes mapped, or null when the file cannot be mapped (then it is to be read).
    static std::unique_ptr<MappedFile> open(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    ByteView bytes() const { return {m_data, m_size}; }
    // The pages wholly in front of `offset` leave memory; reading them again reads the file.
    void release(std::size_t offset);

private:
    MappedFile(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_released = 0;
};

} // namespace dcs
