// A named lock shared by every process and thread of the host, in place of the system's named
// events used as locks: an exclusive flock() on a lock file. Waiting and taking are one step,
// the lock is released when its holder closes it or ends (even by a crash), and every holder
// opens the file itself, so two threads of one process exclude each other as two processes do.
//
// Lock files live in $XDG_RUNTIME_DIR (else the temporary folder), named after the lock with the
// prefix of $DCS_SHM_PREFIX in front (settings::shmPrefix), as shared memories are.
#pragma once

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dcs {

// The lock file of a lock name.
std::filesystem::path namedLockPath(std::string_view name);

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
    FileLock& operator=(FileLock&& o) noexcept
    {
        if (this != &o) {
            release();
            m_fd = o.m_fd;
            o.m_fd = -1;
        }
        return *this;
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock if it is free; nothing when another holder has it or the file cannot be had.
    static std::optional<FileLock> tryAcquire(const std::filesystem::path& file)
    {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
        if (fd < 0)
            return std::nullopt;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        FileLock l;
        l.m_fd = fd;
        return l;
    }

    // Waits at most `timeout` for the lock (polling every 10 ms); nothing on time-out or when
    // `cancelled` says so.
    static std::optional<FileLock> acquire(const std::filesystem::path& file, std::chrono::milliseconds timeout,
                                           const std::function<bool()>& cancelled = {})
    {
        // A time-out beyond what the clock can count waits until cancelled.
        const auto now = std::chrono::steady_clock::now();
        const auto left = std::chrono::steady_clock::time_point::max() - now;
        const auto deadline =
            timeout >= std::chrono::duration_cast<std::chrono::milliseconds>(left)
                ? std::chrono::steady_clock::time_point::max()
                : now + timeout;
        while (true) {
            if (auto l = tryAcquire(file))
                return l;
            if (std::chrono::steady_clock::now() >= deadline || (cancelled && cancelled()))
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    bool held() const { return m_fd >= 0; }
    // Whether `file` still names the file this lock is held on: false once a holder that removes
    // the file before it lets go (so that none stays behind) has done so, and the lock must be
    // taken again on the file that bears the name now.
    bool heldOn(const std::filesystem::path& file) const
    {
        struct stat held{}, named{};
        return m_fd >= 0 && ::fstat(m_fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 &&
               held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }
    void release()
    {
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_UN);
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd = -1;
};

} // namespace dcs
