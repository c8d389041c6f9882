// Durable appending through the system's calls.
#include "platform/file/durable_append.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dcs {

namespace {

class SystemFileOps final : public FileOps {
public:
    int open(const char* path, int flags, unsigned mode) override
    {
        // O_CLOEXEC is added to every open, so a program started through exec does not inherit the
        // descriptor.
        return ::open(path, flags | O_CLOEXEC, static_cast<mode_t>(mode));
    }
    int close(int fd) override { return ::close(fd); }
    long write(int fd, const void* data, std::size_t n) override { return ::write(fd, data, n); }
    int fdatasync(int fd) override { return ::fdatasync(fd); }
    int fsync(int fd) override { return ::fsync(fd); }
    int ftruncate(int fd, std::uint64_t length) override { return ::ftruncate(fd, static_cast<off_t>(length)); }
    int mkdir(const char* path, unsigned mode) override { return ::mkdir(path, static_cast<mode_t>(mode)); }
    int unlink(const char* path) override { return ::unlink(path); }
    int link(const char* from, const char* to) override { return ::link(from, to); }
    int rename(const char* from, const char* to) override { return ::rename(from, to); }
    int size(int fd, std::uint64_t& bytes) override
    {
        struct stat st{};
        if (::fstat(fd, &st) != 0)
            return -1;
        bytes = static_cast<std::uint64_t>(st.st_size);
        return 0;
    }
};

// Reads errno, so it must run right after the failed call, before another call can overwrite it.
// An errno of 0 becomes EIO, because a FileFailure with error 0 tests as success.
FileFailure failure(const char* step) { return FileFailure{errno ? errno : EIO, step}; }

std::filesystem::path folderOf(const std::filesystem::path& path)
{
    // A bare name such as "a.log" has an empty parent path, which cannot be opened as a folder;
    // "." stands for it.
    std::filesystem::path dir = path.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

} // namespace

FileOps& systemFileOps()
{
    static SystemFileOps ops;
    return ops;
}

std::string FileFailure::text() const { return std::string(step) + ": " + std::strerror(error); }

FileFailure syncFolder(const std::filesystem::path& folder, FileOps& ops)
{
    const int fd = ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0)
        return failure("open folder");
    // The failure is built before the close below, which may itself change errno.
    FileFailure result;
    if (ops.fsync(fd) != 0)
        result = failure("fsync folder");
    ops.close(fd);
    return result;
}

FileFailure makeFoldersDurably(const std::filesystem::path& folder, FileOps& ops)
{
    // The missing folders, the deepest first.
    std::vector<std::filesystem::path> missing;
    // Walks up until a folder exists. For "a/b/c" with only "a" present, it collects "a/b/c" and
    // "a/b"; the reverse loop below then makes "a/b" first, as mkdir needs the parent in place.
    for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
        struct stat st{};
        if (::stat(p.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return FileFailure{ENOTDIR, "mkdir"};
            break;
        }
        missing.push_back(p);
        // A root is its own parent, so without this stop the walk would never end.
        if (p == p.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because someone else may have made the folder since the check above;
        // its parent is still synced, as that other maker may not have done so.
        if (ops.mkdir(it->c_str(), 0755) != 0 && errno != EEXIST)
            return failure("mkdir");
        if (FileFailure f = syncFolder(folderOf(*it), ops))
            return f;
    }
    return {};
}

// The descriptor changes owner: the source is left closed, so its destructor does not close the
// descriptor now held here.
DurableAppendFile::DurableAppendFile(DurableAppendFile&& other) noexcept
    : m_ops(other.m_ops), m_path(std::move(other.m_path)), m_fd(other.m_fd), m_opened(other.m_opened),
      m_size(other.m_size)
{
    other.m_fd = -1;
    other.m_opened = false;
    other.m_size = 0;
}

DurableAppendFile& DurableAppendFile::operator=(DurableAppendFile&& other) noexcept
{
    // On self-assignment close() would give up the very descriptor that is to be kept.
    if (this != &other) {
        close();
        m_ops = other.m_ops;
        m_path = std::move(other.m_path);
        m_fd = other.m_fd;
        m_opened = other.m_opened;
        m_size = other.m_size;
        other.m_fd = -1;
        other.m_opened = false;
        other.m_size = 0;
    }
    return *this;
}

FileFailure DurableAppendFile::open(const std::filesystem::path& path)
{
    close();
    m_path = path;
    // Without O_CREAT a missing file gives ENOENT. That leaves m_opened true with m_fd at -1, the
    // state in which append() goes through create().
    const int fd = m_ops->open(path.c_str(), O_WRONLY | O_APPEND, 0);
    if (fd < 0) {
        if (errno != ENOENT)
            return failure("open");
        m_opened = true; // created by the first append
        return {};
    }
    std::uint64_t bytes = 0;
    if (m_ops->size(fd, bytes) != 0) {
        const FileFailure f = failure("fstat");
        m_ops->close(fd);
        return f;
    }
    m_fd = fd;
    m_size = bytes;
    m_opened = true;
    return {};
}

void DurableAppendFile::close()
{
    if (m_fd >= 0)
        m_ops->close(m_fd);
    m_fd = -1;
    m_opened = false;
    m_size = 0;
}

FileFailure DurableAppendFile::truncate(std::uint64_t length)
{
    // A longer length is ignored, since ftruncate would otherwise extend the file with zeros. A
    // file not created yet has nothing to cut, which counts as success.
    if (m_fd < 0 || length >= m_size)
        return {};
    if (m_ops->ftruncate(m_fd, length) != 0)
        return failure("ftruncate");
    // Set before the sync, because the file is already shorter even if the sync fails, and
    // append() uses this size as its cut-back point.
    m_size = length;
    if (m_ops->fdatasync(m_fd) != 0)
        return failure("fdatasync");
    return {};
}

// Needs an open m_fd and leaves m_size to the caller. If write takes 4 of 10 bytes, the next round
// offers the remaining 6 from p + 4. Bytes may already be in the file when it fails, so create()
// and append() undo them.
FileFailure DurableAppendFile::writeAll(ByteView unit)
{
    const std::uint8_t* p = unit.data();
    std::size_t left = unit.size();
    while (left > 0) {
        const long w = m_ops->write(m_fd, p, left);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            // A write that returns 0 sets no errno, so an old value would otherwise be reported.
            if (w == 0)
                errno = EIO;
            return failure("write");
        }
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    if (m_ops->fdatasync(m_fd) != 0)
        return failure("fdatasync");
    return {};
}

FileFailure DurableAppendFile::create(ByteView unit)
{
    const std::filesystem::path folder = folderOf(m_path);
    if (FileFailure f = makeFoldersDurably(folder, *m_ops))
        return f;
    // O_EXCL makes this fail if the file has appeared since open(). The return comes before the
    // clean-up below, so a file made by someone else is not unlinked.
    const int fd = m_ops->open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return failure("create");
    m_fd = fd;
    // The contents are synced before the folder, so the name is not made durable ahead of the data
    // it leads to.
    FileFailure f = writeAll(unit);
    if (!f)
        f = syncFolder(folder, *m_ops);
    if (f) {
        // Nothing of this file was there before the call.
        m_ops->close(m_fd);
        // m_opened stays true, so a later append() tries the creation again.
        m_fd = -1;
        m_ops->unlink(m_path.c_str());
        return f;
    }
    m_size = unit.size();
    return {};
}

FileFailure DurableAppendFile::append(ByteView unit)
{
    if (!m_opened)
        return FileFailure{EBADF, "append"};
    if (m_fd < 0)
        return create(unit);
    // With 100 bytes in the file and a 20-byte unit failing after 7, the file is cut from 107 back
    // to 100. m_size moves only after success, so it still says 100.
    const std::uint64_t before = m_size;
    const FileFailure f = writeAll(unit);
    if (f) {
        // Cut off what reached the file; if even that fails, the next opening of the file
        // finds the torn unit behind the last good one and cuts it there.
        if (m_ops->ftruncate(m_fd, before) == 0)
            m_ops->fdatasync(m_fd);
        return f;
    }
    m_size = before + unit.size();
    return {};
}

} // namespace dcs
