/*
 * Maps a regular file read-only, shows it as one view, and lets a reader going front to back give
 * up the pages behind it, with a mark of how far that has gone.
 */
#include "pointdb/mapped_file.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dcs {

std::unique_ptr<MappedFile> MappedFile::open(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    void* data = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file gives null, as a directory does. The mapping
    // stays valid after the descriptor is closed.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED)
        return nullptr;
    // Read front to back; mapped in small pages, so that giving back what was read frees it.
    ::madvise(data, static_cast<std::size_t>(st.st_size), MADV_SEQUENTIAL);
    ::madvise(data, static_cast<std::size_t>(st.st_size), MADV_NOHUGEPAGE);
    return std::unique_ptr<MappedFile>(
        new MappedFile(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(st.st_size)));
}

MappedFile::~MappedFile()
{
    ::munmap(const_cast<std::uint8_t*>(m_data), m_size);
}

void MappedFile::release(std::size_t offset)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounded down to whole pages: with pages of 4096 bytes, offset 10000 gives 8192, and the page
    // still being read stays.
    const std::size_t upTo = std::min(offset, m_size) / page * page;
    if (upTo <= m_released)
        return;
    ::madvise(const_cast<std::uint8_t*>(m_data) + m_released, upTo - m_released, MADV_DONTNEED);
    m_released = upTo;
}

} // namespace dcs
