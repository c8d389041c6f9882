// The station lock file.
#include "diagram/ui/core/station_lock_file.h"

#include "platform/file/file.h"
#include "platform/lock/file_lock.h"
#include "platform/paths/paths.h"

#include <fcntl.h>
#include <unistd.h>

namespace dcs::diagram {

// Stations count from 1 and words from 0: station 1 gives 0, station 50 gives 49, while 0 and 51
// give -1. Callers test for -1 before they index.
int LockWordIndex(int station) { return station >= 1 && station <= kLockWords ? station - 1 : -1; }

LockWords DecodeLockWords(ByteView bytes)
{
    LockWords words{};
    // The bound asks for all four bytes of word k, so a file of 6 bytes yields word 0 and leaves
    // word 1 at 0.
    for (int k = 0; k < kLockWords && (static_cast<std::size_t>(k) + 1) * 4 <= bytes.size(); ++k)
        words[k] = loadLE<std::int32_t>(bytes.data() + static_cast<std::size_t>(k) * 4);
    return words;
}

Bytes EncodeLockWords(const LockWords& words)
{
    ByteWriter w;
    for (std::int32_t v : words)
        w.i32(v);
    return w.take();
}

StationLockFile::StationLockFile() : m_file(resolvePath("\\Project\\Fbd\\nus.fbd")) {}

StationLockFile::StationLockFile(std::filesystem::path file) : m_file(std::move(file)) {}

LockWords StationLockFile::Read() const
{
    std::error_code ec;
    if (!std::filesystem::exists(m_file, ec))
        return LockWords{};
    return DecodeLockWords(readFile(m_file));
}

bool StationLockFile::IsLocked(int station) const
{
    const int k = LockWordIndex(station);
    // The index is tested first, so a station outside 1..50 is reported as not locked without the
    // file being read.
    return k >= 0 && Read()[k] == 1;
}

bool StationLockFile::Update(const std::function<bool(LockWords&)>& change) const
{
    std::error_code ec;
    if (!std::filesystem::is_directory(m_file.parent_path(), ec))
        throw FileError("no folder " + m_file.parent_path().string());
    auto lockPath = m_file;
    lockPath += ".lock";
    // The lock sits on a file of its own because the write replaces the data file, and a lock on
    // that would stay with the replaced one. It is held until this method returns, so reading,
    // `change` and writing form one step, and `change` should stay well below the kWait of other
    // instances.
    auto held = FileLock::acquire(lockPath, kWait);
    if (!held)
        throw FileError("cannot lock " + lockPath.string());
    LockWords words = Read();
    // When `change` returns false or throws, the file has not been touched.
    if (!change(words))
        return false;
    writeFileAtomic(m_file, EncodeLockWords(words), 0664);
    return true;
}

std::filesystem::path StationLockFile::HolderPath(int station) const
{
    auto path = m_file;
    path += "." + std::to_string(station) + ".lock";
    return path;
}

std::optional<FileLock> StationLockFile::TryHold(int station) const
{
    const auto path = HolderPath(station);
    if (auto held = FileLock::tryAcquire(path))
        return held;
    // Held by a running instance, unless the file cannot be had at all.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError("cannot open " + path.string());
    ::close(fd);
    return std::nullopt;
}

void StationLockFile::Set(int station, std::int32_t value) const
{
    const int k = LockWordIndex(station);
    if (k < 0)
        return;
    Update([&](LockWords& words) {
        words[k] = value;
        return true;
    });
}

} // namespace dcs::diagram
