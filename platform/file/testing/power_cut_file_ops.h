// A file layer for tests that stands between durable appending and the disk and knows what a
// power cut would keep: each file's bytes as of its last sync, and each name as of its folder's
// last sync. Cutting the power puts the files on the disk into such a state - unsynced bytes lost
// or partly there, zeros where the file system had only reserved room, unsynced names and folders
// gone - and every later call fails with EIO, as on a machine that has stopped.
#pragma once

#include "platform/file/durable_append.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace dcs::testing {

class PowerCutFileOps : public FileOps {
public:
    explicit PowerCutFileOps(std::uint32_t seed = 1) : m_random(seed) {}

    // The power goes when the call after `calls` more calls begins (that call fails).
    void cutPowerAfter(std::uint64_t calls) { m_cutAt = m_calls + calls + 1; }
    // Cuts the power now.
    void cutPower();
    bool powerIsCut() const { return m_cut; }
    std::uint64_t calls() const { return m_calls; }

    int open(const char* path, int flags, unsigned mode) override;
    int close(int fd) override;
    long write(int fd, const void* data, std::size_t n) override;
    int fdatasync(int fd) override;
    int fsync(int fd) override;
    int ftruncate(int fd, std::uint64_t length) override;
    int mkdir(const char* path, unsigned mode) override;
    int unlink(const char* path) override;
    int size(int fd, std::uint64_t& bytes) override;

private:
    struct FileState {
        Bytes durable;              // the bytes as of the last sync
        bool durableName = false;   // the name is on the disk (its folder synced since it was made)
        bool existsNow = false;
        std::uint64_t changedFrom = UINT64_MAX; // the first byte changed since the last sync
    };
    // True when the call may go on; false (errno EIO) once the power is cut.
    bool powered();
    void syncData(const std::string& path);
    void changed(int fd, std::uint64_t from);

    std::mt19937 m_random;
    std::uint64_t m_calls = 0;
    std::uint64_t m_cutAt = 0;
    bool m_cut = false;
    std::map<int, std::string> m_fdPath;
    std::map<int, bool> m_fdIsFolder;
    std::map<std::string, FileState> m_files;
    std::map<std::string, bool> m_folders; // folder made here -> its name is on the disk
};

} // namespace dcs::testing
