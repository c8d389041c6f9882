// A regular file read in chunks by a reader that keeps only what it needs of it. The file must
// stay as it was until the reader is done: a writer that cuts or rewrites it in place meanwhile
// (a copy over it, a truncation) would hand the reader parts of two files. Such a change shows as a
// chunk the file no longer holds, or as another size or modification time when the reader asks at
// the end; both are errors that name the file and say what was seen, so that the reader refuses it
// rather than use a mix. A new modification time alone (a copy of the same size, or a touch) is
// refused as well: the reader cannot tell the two apart.
// What leaves the bytes alone (another file renamed over the path, a link made or removed, a mode
// changed) is no change: the reader goes on with the file it opened, whole.
#pragma once

#include "platform/file/file.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <span>

namespace dcs {

// A file that changed while it was read; the message names it and says what was seen.
class FileChangedError : public FileError {
public:
    using FileError::FileError;
};

class FileChunks {
public:
    // The file opened for reading in chunks; null when it cannot be opened or is no regular file
    // (then it is to be read whole).
    static std::unique_ptr<FileChunks> open(const std::filesystem::path& path);
    ~FileChunks();
    FileChunks(const FileChunks&) = delete;
    FileChunks& operator=(const FileChunks&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The size of the file when it was opened.
    std::uint64_t size() const { return m_opened.size; }
    // Fills `into` with the bytes from `offset` on, which the file held when it was opened. Throws
    // FileError, naming the file, when it cannot be read, and FileChangedError when it no longer
    // holds them (it was cut).
    void read(std::uint64_t offset, std::span<std::uint8_t> into) const;
    // Throws FileChangedError when the file's size or modification time differ from those it had
    // when it was opened (it was written meanwhile). Its change time is not asked: that moves with
    // its metadata as well.
    void checkUnchanged() const;

private:
    // What tells that a file was written.
    struct Stamp {
        std::uint64_t size = 0;
        timespec modified{};
    };
    FileChunks(std::filesystem::path path, int fd, const Stamp& opened)
        : m_path(std::move(path)), m_fd(fd), m_opened(opened) {}
    [[noreturn]] void failChanged(const std::string& seen) const;

    std::filesystem::path m_path;
    int m_fd;
    Stamp m_opened;
};

} // namespace dcs
