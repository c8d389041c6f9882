#include "platform/file/file.h"

#include "platform/file/durable_append.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dcs {

Bytes readFile(const std::filesystem::path& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw FileError("cannot open " + path.string() + ": " + std::strerror(errno));
    Bytes out;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        out.insert(out.end(), chunk, chunk + n);
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed)
        throw FileError("cannot read " + path.string());
    return out;
}

namespace {

// A new name in the target's folder: "." + the target's name + the tag + six random characters,
// created as an empty file so that no other writer takes it.
std::string reserveNameBeside(const std::filesystem::path& path, const char* tag, int& fd)
{
    std::filesystem::path dir = path.parent_path();
    if (dir.empty())
        dir = ".";
    std::string name = (dir / ("." + path.filename().string() + tag + "XXXXXX")).string();
    fd = ::mkstemp(name.data());
    if (fd < 0)
        throw FileError("cannot create a temporary file beside " + path.string() + ": " + std::strerror(errno));
    return name;
}

// Writes the data to a new temporary file beside `path`, flushed to the disk, and returns its name.
std::string writeTemporaryBeside(const std::filesystem::path& path, ByteView data, unsigned mode, const char* tag)
{
    int fd = -1;
    std::string tmp = reserveNameBeside(path, tag, fd);
    ::fchmod(fd, static_cast<mode_t>(mode));
    const std::uint8_t* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            int e = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            throw FileError("cannot write " + path.string() + ": " + std::strerror(e));
        }
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    bool synced = ::fsync(fd) == 0;
    int e = errno;
    bool closed = ::close(fd) == 0;
    if (!closed)
        e = errno;
    if (!synced || !closed) {
        ::unlink(tmp.c_str());
        throw FileError("cannot write " + path.string() + ": " + std::strerror(e));
    }
    return tmp;
}

// Keeps the old file at `path` under another name beside it while it is replaced: a hard link, or a
// copy where the file system has none. Empty when there is no old file.
std::string keepOldFile(const std::filesystem::path& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {}; // nothing to keep; a folder in the way fails the rename
    int fd = -1;
    std::string kept = reserveNameBeside(path, ".old.", fd);
    ::close(fd);
    ::unlink(kept.c_str());
    if (::link(path.c_str(), kept.c_str()) == 0)
        return kept;
    return writeTemporaryBeside(path, readFile(path), st.st_mode & 07777, ".old.");
}

// Syncs the folder of a replaced file, so that the rename is on the disk.
void syncFolderOf(const std::filesystem::path& path)
{
    std::filesystem::path dir = path.parent_path();
    if (dir.empty())
        dir = ".";
    if (FileFailure f = syncFolder(dir))
        throw FileError("cannot sync the folder of " + path.string() + ": " + f.text());
}

} // namespace

void writeFileAtomic(const std::filesystem::path& path, ByteView data, unsigned mode)
{
    const std::string tmp = writeTemporaryBeside(path, data, mode, ".");
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        throw FileError("cannot replace " + path.string() + ": " + std::strerror(e));
    }
    // The new name must survive a power loss too.
    syncFolderOf(path);
}

void replaceFilesTogether(std::span<const FileReplacement> files, unsigned mode)
{
    std::vector<std::string> temps, kept;
    auto removeAll = [](const std::vector<std::string>& names) {
        for (const auto& n : names)
            if (!n.empty())
                ::unlink(n.c_str());
    };
    try {
        for (const auto& f : files)
            temps.push_back(writeTemporaryBeside(f.path, f.data, mode, "."));
        for (const auto& f : files)
            kept.push_back(keepOldFile(f.path));
    } catch (...) {
        removeAll(temps);
        removeAll(kept);
        throw;
    }
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (std::rename(temps[k].c_str(), files[k].path.c_str()) == 0)
            continue;
        const int e = errno;
        // Put back what was replaced so far, then remove what is left over.
        for (std::size_t j = 0; j < k; ++j) {
            if (kept[j].empty())
                ::unlink(files[j].path.c_str());
            else if (std::rename(kept[j].c_str(), files[j].path.c_str()) == 0)
                kept[j].clear();
        }
        removeAll(std::vector<std::string>(temps.begin() + static_cast<std::ptrdiff_t>(k), temps.end()));
        removeAll(kept);
        throw FileError("cannot replace " + files[k].path.string() + ": " + std::strerror(e));
    }
    removeAll(kept);
    for (const auto& f : files)
        syncFolderOf(f.path);
}

void copyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to)
{
    writeFileAtomic(to, readFile(from));
}

} // namespace dcs
