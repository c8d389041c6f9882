// Reading a regular file in chunks; one written in place meanwhile is refused.
#include "platform/file/file_chunks.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dcs {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

std::unique_ptr<FileChunks> FileChunks::open(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // Read front to back: the system may read ahead.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    const Stamp opened{static_cast<std::uint64_t>(st.st_size), st.st_mtim};
    return std::unique_ptr<FileChunks>(new FileChunks(path, fd, opened));
}

FileChunks::~FileChunks() { ::close(m_fd); }

void FileChunks::read(std::uint64_t offset, std::span<std::uint8_t> into) const
{
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t n = ::pread(m_fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError("cannot read " + m_path.string() + ": " + std::strerror(errno));
        if (n == 0)
            failChanged();
        done += static_cast<std::size_t>(n);
    }
}

bool FileChunks::changed() const
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return true;
    return static_cast<std::uint64_t>(st.st_size) != m_opened.size || !sameTime(st.st_mtim, m_opened.modified);
}

void FileChunks::checkUnchanged() const
{
    if (changed())
        failChanged();
}

void FileChunks::failChanged() const
{
    throw FileError("the file " + m_path.string() + " changed while it was read (written in place)");
}

} // namespace dcs
