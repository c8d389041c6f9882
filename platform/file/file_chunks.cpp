// Reading a regular file in chunks; one written meanwhile is refused, saying what was seen.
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
    // Asks the descriptor, not the path, so the answer belongs to the file just opened even if the
    // name has since been given to another.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // Read front to back: the system may read ahead.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    const Stamp opened{static_cast<std::uint64_t>(st.st_size), st.st_mtim};
    // The constructor is private, so make_unique could not reach it. The returned object owns the
    // descriptor and closes it in its destructor.
    return std::unique_ptr<FileChunks>(new FileChunks(path, fd, opened));
}

FileChunks::~FileChunks() { ::close(m_fd); }

// pread takes its own offset and leaves the descriptor's position alone, so calls may come in any
// order. If 8 bytes are wanted at 100 and 5 arrive, the next round asks for 3 at 105.
void FileChunks::read(std::uint64_t offset, std::span<std::uint8_t> into) const
{
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t n = ::pread(m_fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError("cannot read " + m_path.string() + ": " + std::strerror(errno));
        // End of file before the span is full counts as a cut, so callers must stay within size().
        if (n == 0)
            failChanged("written in place: cut short of the " + std::to_string(m_opened.size) + " bytes it had");
        done += static_cast<std::size_t>(n);
    }
}

// Meant to follow the last read, as a write after this check goes unnoticed.
void FileChunks::checkUnchanged() const
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        failChanged(std::string("it cannot be looked at again: ") + std::strerror(errno));
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size != m_opened.size)
        failChanged("written in place: " + std::to_string(m_opened.size) + " bytes when opened, " +
                    std::to_string(size) + " now");
    if (!sameTime(st.st_mtim, m_opened.modified))
        failChanged("its modification time moved");
}

void FileChunks::failChanged(const std::string& seen) const
{
    throw FileChangedError("the file " + m_path.string() + " changed while it was read (" + seen + ")");
}

} // namespace dcs
