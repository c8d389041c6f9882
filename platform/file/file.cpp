#include "platform/file/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void writeFileAtomic(const std::filesystem::path& path, ByteView data, unsigned mode)
{
    std::filesystem::path dir = path.parent_path();
    if (dir.empty())
        dir = ".";
    std::string tmpl = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        throw FileError("cannot create a temporary file beside " + path.string() + ": " +
                        std::strerror(errno));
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
            ::unlink(tmpl.c_str());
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
        ::unlink(tmpl.c_str());
        throw FileError("cannot write " + path.string() + ": " + std::strerror(e));
    }
    if (std::rename(tmpl.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmpl.c_str());
        throw FileError("cannot replace " + path.string() + ": " + std::strerror(e));
    }
}

void copyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to)
{
    writeFileAtomic(to, readFile(from));
}

} // namespace dcs
