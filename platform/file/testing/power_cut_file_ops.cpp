// The power-cut file layer: the system's calls, and the state a power cut leaves behind.
#include "platform/file/testing/power_cut_file_ops.h"

#include "platform/file/file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <vector>

namespace dcs::testing {

namespace {

std::string normal(const char* path) { return std::filesystem::path(path).lexically_normal().string(); }

std::string parentOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().lexically_normal().string();
}

void writeWhole(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

bool PowerCutFileOps::powered()
{
    ++m_calls;
    if (!m_cut && m_cutAt != 0 && m_calls >= m_cutAt)
        cutPower();
    if (m_cut) {
        errno = EIO;
        return false;
    }
    return true;
}

void PowerCutFileOps::changed(int fd, std::uint64_t from)
{
    const auto path = m_fdPath.find(fd);
    if (path == m_fdPath.end())
        return;
    auto it = m_files.find(path->second);
    if (it != m_files.end())
        it->second.changedFrom = std::min(it->second.changedFrom, from);
}

void PowerCutFileOps::syncData(const std::string& path)
{
    auto it = m_files.find(path);
    if (it == m_files.end() || it->second.changedFrom == UINT64_MAX)
        return;
    // Only the bytes from the first change on are read again.
    FileState& state = it->second;
    state.durable.resize(std::min<std::uint64_t>(state.durable.size(), state.changedFrom));
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    const std::size_t from = state.durable.size();
    if (size > static_cast<std::streamoff>(from)) {
        state.durable.resize(static_cast<std::size_t>(size));
        in.seekg(static_cast<std::streamoff>(from));
        in.read(reinterpret_cast<char*>(state.durable.data() + from), size - static_cast<std::streamoff>(from));
    }
    state.changedFrom = UINT64_MAX;
}

void PowerCutFileOps::cutPower()
{
    if (m_cut)
        return;
    m_cut = true;
    constexpr std::size_t kSector = 512;
    for (auto& [path, state] : m_files) {
        std::error_code ec;
        if (!state.durableName) {
            std::filesystem::remove(path, ec);
            continue;
        }
        Bytes now = std::filesystem::exists(path, ec) ? readFile(path) : Bytes{};
        Bytes kept = state.durable;
        const bool grew = now.size() > kept.size() && std::equal(kept.begin(), kept.end(), now.begin());
        if (grew) {
            // The file system may have kept some of the unsynced bytes, sector by sector, or only
            // the room for them (zeros).
            const std::size_t length =
                std::uniform_int_distribution<std::size_t>(kept.size(), now.size())(m_random);
            const std::size_t from = kept.size();
            kept.resize(length);
            for (std::size_t at = from; at < length;) {
                const std::size_t end = std::min(length, (at / kSector + 1) * kSector);
                if (std::uniform_int_distribution<int>(0, 2)(m_random) != 0)
                    std::copy(now.begin() + static_cast<std::ptrdiff_t>(at), now.begin() + static_cast<std::ptrdiff_t>(end),
                              kept.begin() + static_cast<std::ptrdiff_t>(at));
                at = end;
            }
        }
        writeWhole(path, kept);
    }
    // Folders whose names never reached the disk go, the deepest first.
    std::vector<std::string> gone;
    for (const auto& [folder, durable] : m_folders)
        if (!durable)
            gone.push_back(folder);
    std::sort(gone.begin(), gone.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const auto& folder : gone) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

int PowerCutFileOps::open(const char* path, int flags, unsigned mode)
{
    if (!powered())
        return -1;
    const int fd = systemFileOps().open(path, flags, mode);
    if (fd < 0)
        return fd;
    const std::string name = normal(path);
    m_fdPath[fd] = name;
    m_fdIsFolder[fd] = (flags & O_DIRECTORY) != 0;
    if ((flags & O_DIRECTORY) == 0 && !m_files.count(name)) {
        FileState state;
        state.existsNow = true;
        if ((flags & O_EXCL) == 0) {
            // A file that was there before the test's writing began is on the disk.
            state.durable = readFile(name);
            state.durableName = true;
        }
        m_files[name] = std::move(state);
    } else if ((flags & O_DIRECTORY) == 0) {
        FileState& state = m_files[name];
        state.existsNow = true;
        if (flags & O_EXCL) {
            // Made anew after it was removed: nothing of it is on the disk yet.
            state.durable.clear();
            state.durableName = false;
            state.changedFrom = UINT64_MAX;
        }
    }
    return fd;
}

int PowerCutFileOps::close(int fd)
{
    // Closing gives the descriptor back even on a stopped machine.
    m_fdPath.erase(fd);
    m_fdIsFolder.erase(fd);
    return systemFileOps().close(fd);
}

long PowerCutFileOps::write(int fd, const void* data, std::size_t n)
{
    if (!powered())
        return -1;
    std::uint64_t end = 0;
    if (systemFileOps().size(fd, end) == 0)
        changed(fd, end); // appended: the file's descriptors are opened with O_APPEND
    return systemFileOps().write(fd, data, n);
}

int PowerCutFileOps::fdatasync(int fd)
{
    if (!powered())
        return -1;
    // The sync is modelled, not made: the bytes are in the file, and the cut decides what stays.
    if (m_fdPath.count(fd))
        syncData(m_fdPath[fd]);
    return 0;
}

int PowerCutFileOps::fsync(int fd)
{
    if (!powered())
        return -1;
    const int r = 0; // modelled, as fdatasync
    if (!m_fdPath.count(fd))
        return r;
    const std::string& path = m_fdPath[fd];
    if (!m_fdIsFolder[fd]) {
        syncData(path);
        return r;
    }
    // The names in this folder are on the disk as they stand now.
    for (auto& [file, state] : m_files)
        if (parentOf(file) == path) {
            state.durableName = state.existsNow;
            if (!state.existsNow)
                state.durable.clear();
        }
    for (auto& [folder, durable] : m_folders)
        if (parentOf(folder) == path)
            durable = true;
    return r;
}

int PowerCutFileOps::ftruncate(int fd, std::uint64_t length)
{
    if (!powered())
        return -1;
    changed(fd, length);
    return systemFileOps().ftruncate(fd, length);
}

int PowerCutFileOps::mkdir(const char* path, unsigned mode)
{
    if (!powered())
        return -1;
    const int r = systemFileOps().mkdir(path, mode);
    if (r == 0)
        m_folders[normal(path)] = false;
    return r;
}

int PowerCutFileOps::unlink(const char* path)
{
    if (!powered())
        return -1;
    const int r = systemFileOps().unlink(path);
    if (r == 0) {
        auto it = m_files.find(normal(path));
        if (it != m_files.end())
            it->second.existsNow = false;
    }
    return r;
}

int PowerCutFileOps::size(int fd, std::uint64_t& bytes)
{
    if (!powered())
        return -1;
    return systemFileOps().size(fd, bytes);
}

} // namespace dcs::testing
