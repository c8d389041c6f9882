// Appending to files so that nothing reported as written is lost on a crash or a power loss.
//
// Each unit (a block of records, an event) is handed to the kernel in one write on a descriptor
// opened with O_APPEND (short writes looped) and synced with fdatasync before it counts as
// written. A new file is created with O_EXCL by its first unit; once that unit is synced, its
// folder is synced too, so that the name survives a power loss; missing folders are created and
// their parents synced. A unit that fails is cut off again, so the file ends with its last good
// unit. The system calls go through `FileOps`, so that a test can see which bytes a power cut
// would keep (platform/file/testing).
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace dcs {

// The system calls of durable appending, with the system's conventions: -1 and errno on failure.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int open(const char* path, int flags, unsigned mode) = 0;
    virtual int close(int fd) = 0;
    virtual long write(int fd, const void* data, std::size_t n) = 0;
    virtual int fdatasync(int fd) = 0;
    virtual int fsync(int fd) = 0;
    virtual int ftruncate(int fd, std::uint64_t length) = 0;
    virtual int mkdir(const char* path, unsigned mode) = 0;
    virtual int unlink(const char* path) = 0;
    // A second name for a file (a hard link); fails when `to` exists.
    virtual int link(const char* from, const char* to) = 0;
    // Moves a file to another name in one step, replacing a file under it.
    virtual int rename(const char* from, const char* to) = 0;
    // The size of an open file (fstat).
    virtual int size(int fd, std::uint64_t& bytes) = 0;
};

// The operating system's calls.
FileOps& systemFileOps();

// What went wrong: the errno and the step ("open", "write", "fdatasync", ...). Empty on success.
struct FileFailure {
    int error = 0;
    const char* step = "";

    explicit operator bool() const { return error != 0; }
    // "write: No space left on device"
    std::string text() const;
};

// Syncs a folder, so that the names created or removed in it survive a power loss.
FileFailure syncFolder(const std::filesystem::path& folder, FileOps& ops = systemFileOps());

// Creates `folder` and every missing folder above it, syncing the parent of each one made.
FileFailure makeFoldersDurably(const std::filesystem::path& folder, FileOps& ops = systemFileOps());

// One file appended unit by unit. One writer per file; readers may read it at any time.
class DurableAppendFile {
public:
    explicit DurableAppendFile(FileOps& ops = systemFileOps()) : m_ops(&ops) {}
    ~DurableAppendFile() { close(); }
    DurableAppendFile(const DurableAppendFile&) = delete;
    DurableAppendFile& operator=(const DurableAppendFile&) = delete;
    DurableAppendFile(DurableAppendFile&& other) noexcept;
    DurableAppendFile& operator=(DurableAppendFile&& other) noexcept;

    // Opens `path` for appending: an existing file now, a missing one with the first append,
    // which creates it. Fails when the file exists but cannot be opened for writing.
    FileFailure open(const std::filesystem::path& path);
    void close();

    const std::filesystem::path& path() const { return m_path; }
    bool isOpen() const { return m_opened; }
    // The file exists (it was there when opened, or an append has created it).
    bool exists() const { return m_fd >= 0; }
    // Its length, as far as this writer knows it.
    std::uint64_t size() const { return m_size; }

    // Cuts the file to `length` (at most its size) and syncs it.
    FileFailure truncate(std::uint64_t length);

    // Writes one unit at the end and syncs it; success means it is on the disk. On failure the
    // file is cut back to its size before the call (a file this call created is removed again).
    FileFailure append(ByteView unit);

private:
    FileFailure create(ByteView unit);
    FileFailure writeAll(ByteView unit);

    FileOps* m_ops;
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_opened = false;
    std::uint64_t m_size = 0;
};

} // namespace dcs
