// The power-cut file layer: the system's calls, and the state a power cut leaves behind.
#include "platform/file/testing/power_cut_file_ops.h"

#include "platform/file/file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace dcs::testing {

namespace {

std::string normal(const char* path) { return std::filesystem::path(path).lexically_normal().string(); }

std::string parentOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().lexically_normal().string();
}

Bytes readIfThere(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? readFile(path) : Bytes{};
}

void writeWhole(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

void PowerCutFileOps::cutPowerAfter(std::uint64_t calls)
{
    std::lock_guard lock(m_mutex);
    m_cutAt = m_calls + calls + 1;
}

void PowerCutFileOps::cutPower()
{
    std::lock_guard lock(m_mutex);
    cutPowerLocked();
}

bool PowerCutFileOps::powerIsCut() const
{
    std::lock_guard lock(m_mutex);
    return m_cut;
}

std::uint64_t PowerCutFileOps::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

bool PowerCutFileOps::powered()
{
    ++m_calls;
    if (!m_cut && m_cutAt != 0 && m_calls >= m_cutAt)
        cutPowerLocked();
    if (m_cut) {
        errno = EIO;
        return false;
    }
    return true;
}

PowerCutFileOps::InodeId PowerCutFileOps::newInode(const std::string& path)
{
    const InodeId id = m_nextInode++;
    m_inodes[id];
    m_names[path] = id;
    return id;
}

std::optional<PowerCutFileOps::InodeId> PowerCutFileOps::fileAt(const std::string& path)
{
    if (const auto it = m_names.find(path); it != m_names.end())
        return it->second;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    // A file that was there before the test's writing began is on the disk, under its name.
    const InodeId id = newInode(path);
    m_inodes[id].durable = readFile(path);
    if (!m_durableNames.count(path))
        m_durableNames[path] = id;
    return id;
}

void PowerCutFileOps::changed(int fd, std::uint64_t from)
{
    const auto it = m_fdInode.find(fd);
    if (it == m_fdInode.end())
        return;
    Inode& inode = m_inodes[it->second];
    inode.changedFrom = std::min(inode.changedFrom, from);
}

void PowerCutFileOps::syncData(int fd)
{
    const auto it = m_fdInode.find(fd);
    if (it == m_fdInode.end())
        return;
    Inode& inode = m_inodes[it->second];
    if (inode.changedFrom == UINT64_MAX)
        return;
    // Only the bytes from the first change on are read again, through the descriptor (the file
    // may have no name any more).
    inode.durable.resize(std::min<std::uint64_t>(inode.durable.size(), inode.changedFrom));
    std::ifstream in("/proc/self/fd/" + std::to_string(fd), std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    const std::size_t from = inode.durable.size();
    if (size > static_cast<std::streamoff>(from)) {
        inode.durable.resize(static_cast<std::size_t>(size));
        in.seekg(static_cast<std::streamoff>(from));
        in.read(reinterpret_cast<char*>(inode.durable.data() + from), size - static_cast<std::streamoff>(from));
    } else if (size < static_cast<std::streamoff>(from)) {
        inode.durable.resize(static_cast<std::size_t>(size));
    }
    inode.changedFrom = UINT64_MAX;
}

void PowerCutFileOps::cutPowerLocked()
{
    if (m_cut)
        return;
    m_cut = true;
    constexpr std::size_t kSector = 512;
    std::set<std::string> names;
    for (const auto& [name, inode] : m_names)
        names.insert(name);
    for (const auto& [name, inode] : m_durableNames)
        names.insert(name);
    // What each name holds after the cut, worked out from the files as they are before any of
    // them is touched (names may share a file).
    std::vector<std::pair<std::string, std::optional<Bytes>>> after;
    for (const std::string& name : names) {
        const auto nowIt = m_names.find(name);
        const auto thenIt = m_durableNames.find(name);
        const std::optional<InodeId> now = nowIt == m_names.end() ? std::nullopt : std::optional(nowIt->second);
        const std::optional<InodeId> then = thenIt == m_durableNames.end() ? std::nullopt : std::optional(thenIt->second);
        // A change of the name since its folder's last sync may or may not have reached the disk.
        const bool keepsChange = now != then && std::uniform_int_distribution<int>(0, 1)(m_random) == 1;
        const std::optional<InodeId> kept = keepsChange ? now : then;
        if (!kept) {
            after.emplace_back(name, std::nullopt);
            continue;
        }
        Bytes bytes = m_inodes[*kept].durable;
        if (kept == now) {
            const Bytes current = readIfThere(name);
            const bool grew = current.size() > bytes.size() && std::equal(bytes.begin(), bytes.end(), current.begin());
            if (grew) {
                // The file system may have kept some of the unsynced bytes, sector by sector, or
                // only the room for them (zeros).
                const std::size_t length =
                    std::uniform_int_distribution<std::size_t>(bytes.size(), current.size())(m_random);
                const std::size_t from = bytes.size();
                bytes.resize(length);
                for (std::size_t at = from; at < length;) {
                    const std::size_t end = std::min(length, (at / kSector + 1) * kSector);
                    if (std::uniform_int_distribution<int>(0, 2)(m_random) != 0)
                        std::copy(current.begin() + static_cast<std::ptrdiff_t>(at),
                                  current.begin() + static_cast<std::ptrdiff_t>(end),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(at));
                    at = end;
                }
            }
        }
        after.emplace_back(name, std::move(bytes));
    }
    for (const auto& [name, bytes] : after) {
        std::error_code ec;
        std::filesystem::remove(name, ec); // a name of its own, whatever it shared before
        if (bytes && std::filesystem::is_directory(parentOf(name), ec))
            writeWhole(name, *bytes);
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
    std::lock_guard lock(m_mutex);
    if (!powered())
        return -1;
    const std::string name = normal(path);
    // Known before the call, so that a file opened without O_EXCL is taken as it was.
    const std::optional<InodeId> before = (flags & (O_DIRECTORY | O_EXCL)) == 0 ? fileAt(name) : std::nullopt;
    const int fd = systemFileOps().open(path, flags, mode);
    if (fd < 0)
        return fd;
    if (flags & O_DIRECTORY) {
        m_fdFolder[fd] = name;
        return fd;
    }
    if (flags & O_EXCL)
        m_fdInode[fd] = newInode(name); // made anew: nothing of it is on the disk yet
    else if (const auto file = before ? before : fileAt(name))
        m_fdInode[fd] = *file;
    return fd;
}

int PowerCutFileOps::close(int fd)
{
    std::lock_guard lock(m_mutex);
    // Closing gives the descriptor back even on a stopped machine.
    m_fdInode.erase(fd);
    m_fdFolder.erase(fd);
    return systemFileOps().close(fd);
}

long PowerCutFileOps::write(int fd, const void* data, std::size_t n)
{
    std::lock_guard lock(m_mutex);
    if (!powered())
        return -1;
    std::uint64_t end = 0;
    if (systemFileOps().size(fd, end) == 0)
        changed(fd, end); // appended: the file's descriptors are opened with O_APPEND
    return systemFileOps().write(fd, data, n);
}

int PowerCutFileOps::fdatasync(int fd)
{
    std::lock_guard lock(m_mutex);
    if (!powered())
        return -1;
    // The sync is modelled, not made: the bytes are in the file, and the cut decides what stays.
    syncData(fd);
    return 0;
}

int PowerCutFileOps::fsync(int fd)
{
    std::lock_guard lock(m_mutex);
    if (!powered())
        return -1;
    const auto folder = m_fdFolder.find(fd);
    if (folder == m_fdFolder.end()) {
        syncData(fd); // modelled, as fdatasync
        return 0;
    }
    // The names in this folder are on the disk as they stand now.
    const std::string& path = folder->second;
    for (auto it = m_durableNames.begin(); it != m_durableNames.end();)
        it = parentOf(it->first) == path && !m_names.count(it->first) ? m_durableNames.erase(it) : std::next(it);
    for (const auto& [name, inode] : m_names)
        if (parentOf(name) == path)
            m_durableNames[name] = inode;
    for (auto& [made, durable] : m_folders)
        if (parentOf(made) == path)
            durable = true;
    return 0;
}

int PowerCutFileOps::ftruncate(int fd, std::uint64_t length)
{
    std::lock_guard lock(m_mutex);
    if (!powered())
        return -1;
    changed(fd, length);
    return systemFileOps().ftruncate(fd, length);
}

int PowerCutFileOps::mkdir(const char* path, unsigned mode)
{
    std::lock_guard lock(m_mutex);
    if (!powered())
        return -1;
    const int r = systemFileOps().mkdir(path, mode);
    if (r == 0)
        m_folders[normal(path)] = false;
    return r;
}

int PowerCutFileOps::unlink(const char* path)
{
    std::lock_guard lock(m_mutex);
    if (!powered())
        return -1;
    const std::string name = normal(path);
    fileAt(name);
    const int r = systemFileOps().unlink(path);
    if (r == 0)
        m_names.erase(name);
    return r;
}

int PowerCutFileOps::link(const char* from, const char* to)
{
    std::lock_guard lock(m_mutex);
    if (!powered())
        return -1;
    const std::optional<InodeId> file = fileAt(normal(from));
    const int r = systemFileOps().link(from, to);
    if (r == 0 && file)
        m_names[normal(to)] = *file;
    return r;
}

int PowerCutFileOps::rename(const char* from, const char* to)
{
    std::lock_guard lock(m_mutex);
    if (!powered())
        return -1;
    const std::string source = normal(from);
    const std::string target = normal(to);
    const std::optional<InodeId> file = fileAt(source);
    fileAt(target); // what the name held before
    const int r = systemFileOps().rename(from, to);
    if (r == 0 && file) {
        m_names[target] = *file;
        m_names.erase(source);
    }
    return r;
}

int PowerCutFileOps::size(int fd, std::uint64_t& bytes)
{
    std::lock_guard lock(m_mutex);
    if (!powered())
        return -1;
    return systemFileOps().size(fd, bytes);
}

} // namespace dcs::testing
