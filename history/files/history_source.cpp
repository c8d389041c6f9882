// Reading history files: the read-only source and the unit cursor.
#include "history/files/history_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dcs::history {

// Serves the bytes of a history file, from a descriptor or from borrowed memory, and lets walkers
// take them unit by unit. A walker asks need() for a growing prefix of the current unit, and
// finishUnit() moves on once the unit's length is known; need() fetches what its buffer lacks
// through readAt(). The size taken at opening bounds these reads, so a walk has a fixed end even
// while the file grows. A walk stops in finish(), which takes the start of the current unit as the
// end of the valid bytes.
HistorySource HistorySource::openFile(const std::filesystem::path& path)
{
    HistorySource s;
    s.m_path = path;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        s.m_status = (errno == ENOENT || errno == ENOTDIR) ? SourceStatus::Missing : SourceStatus::Unreadable;
        s.m_error = path.string() + ": " + std::strerror(errno);
        return s;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        s.m_status = SourceStatus::Unreadable;
        s.m_error = path.string() + ": not a readable file";
        ::close(fd);
        return s;
    }
    s.m_fd = fd;
    s.m_size = static_cast<std::uint64_t>(st.st_size);
    s.m_status = SourceStatus::Opened;
    return s;
}

HistorySource HistorySource::fromBytes(ByteView bytes)
{
    HistorySource s;
    s.m_bytes = bytes;
    s.m_memory = true;
    s.m_size = bytes.size();
    s.m_status = SourceStatus::Opened;
    return s;
}

HistorySource::HistorySource(HistorySource&& other) noexcept
    : m_status(other.m_status), m_error(std::move(other.m_error)), m_path(std::move(other.m_path)),
      m_fd(other.m_fd), m_bytes(other.m_bytes), m_memory(other.m_memory), m_size(other.m_size)
{
    // The descriptor has one owner: left here too, it would be closed twice, the second time
    // perhaps after its number went to another file.
    other.m_fd = -1;
}

HistorySource& HistorySource::operator=(HistorySource&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_status = other.m_status;
        m_error = std::move(other.m_error);
        m_path = std::move(other.m_path);
        m_fd = other.m_fd;
        m_bytes = other.m_bytes;
        m_memory = other.m_memory;
        m_size = other.m_size;
        other.m_fd = -1;
    }
    return *this;
}

HistorySource::~HistorySource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

long HistorySource::readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) const
{
    if (offset >= m_size)
        return 0;
    // With a size of 100, an offset of 90 and n of 64, 10 bytes are read; the test above keeps the
    // subtraction from wrapping.
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, m_size - offset));
    if (m_memory) {
        std::memcpy(out, m_bytes.data() + offset, n);
        return static_cast<long>(n);
    }
    std::size_t done = 0;
    while (done < n) {
        // pread() takes its own offset and moves no file position, so cursors on one source do not
        // disturb each other.
        const ssize_t r = ::pread(m_fd, out + done, n - done, static_cast<off_t>(offset + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break; // the file became shorter than it was
        done += static_cast<std::size_t>(r);
    }
    return static_cast<long>(done);
}

std::optional<ByteView> HistorySource::inMemory() const
{
    if (m_memory)
        return m_bytes;
    return std::nullopt;
}

UnitCursor::UnitCursor(const HistorySource& source) : m_source(&source), m_memory(source.inMemory()) {}

const std::uint8_t* UnitCursor::need(std::size_t length)
{
    // Tested before the buffer grows, so a length field that claims too much costs no memory and
    // does not count as a read failure.
    if (length > left())
        return nullptr;
    if (m_memory)
        return m_memory->data() + m_unitStart;
    // With 500 bytes buffered from 1000 and a unit at 1200, a length of 100 is served at buffer
    // offset 200; a length of 400 ends at 1600, so the 300 bytes held move to the front and
    // reading goes on.
    const std::uint64_t end = m_unitStart + length;
    if (m_unitStart >= m_bufferStart && end <= m_bufferStart + m_buffered)
        return m_buffer.data() + (m_unitStart - m_bufferStart);
    // Keep the part of the unit already read at the front of the buffer, then read on.
    if (m_unitStart >= m_bufferStart && m_unitStart <= m_bufferStart + m_buffered) {
        const std::size_t keepFrom = static_cast<std::size_t>(m_unitStart - m_bufferStart);
        if (keepFrom > 0 && m_buffered > keepFrom)
            std::memmove(m_buffer.data(), m_buffer.data() + keepFrom, m_buffered - keepFrom);
        m_buffered -= keepFrom;
    } else {
        m_buffered = 0;
    }
    m_bufferStart = m_unitStart;
    constexpr std::size_t kReadAhead = 64 * 1024;
    const std::size_t want = static_cast<std::size_t>(
        std::min<std::uint64_t>(std::max(length, m_buffered + kReadAhead), left()));
    // Growing may move the buffer, so pointers from earlier need() calls end here.
    if (m_buffer.size() < want)
        m_buffer.resize(std::max(want, m_buffer.size() * 2));
    while (m_buffered < length) {
        const long r = m_source->readAt(m_bufferStart + m_buffered, m_buffer.data() + m_buffered, want - m_buffered);
        if (r < 0) {
            m_readFailed = true;
            return nullptr;
        }
        if (r == 0)
            return nullptr; // the file was cut shorter meanwhile
        m_buffered += static_cast<std::size_t>(r);
    }
    return m_buffer.data();
}

bool UnitWalker::ended()
{
    // An end already recorded stays as it is, so asking again cannot turn Damaged into Complete.
    if (!m_done && m_cursor.left() == 0)
        finish(WalkEnd::Complete);
    return m_done;
}

bool UnitWalker::damaged(std::size_t at, std::size_t length)
{
    m_result.badAt = m_cursor.unitStart() + at;
    m_result.badLength = length;
    return finish(WalkEnd::Damaged);
}

bool UnitWalker::finish(WalkEnd end)
{
    m_done = true;
    // need() returns null for a short source and for a failed read alike, so the read failure
    // overrides the end the walker passed.
    m_result.end = m_cursor.readFailed() ? WalkEnd::ReadError : end;
    m_result.validEnd = m_cursor.unitStart();
    m_result.size = m_cursor.unitStart() + m_cursor.left();
    return false;
}

} // namespace dcs::history
