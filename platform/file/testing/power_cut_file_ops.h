// A file layer for tests that stands between durable appending and the disk and knows what a
// power cut would keep: each file's bytes as of its last sync, and each name as of its folder's
// last sync. Cutting the power puts the files on the disk into such a state - unsynced bytes lost
// or partly there, zeros where the file system had only reserved room; each name made, removed,
// linked or renamed since its folder's last sync either as it is now or as it was then, one by
// one and in no order; unsynced folders gone - and every later call fails with EIO, as on a
// machine that has stopped. Several threads may use one layer.
#pragma once

#include "platform/file/durable_append.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>

namespace dcs::testing {

class PowerCutFileOps : public FileOps {
public:
    explicit PowerCutFileOps(std::uint32_t seed = 1) : m_random(seed) {}

    // The power goes when the call after `calls` more calls begins (that call fails).
    void cutPowerAfter(std::uint64_t calls);
    // Cuts the power now.
    void cutPower();
    bool powerIsCut() const;
    std::uint64_t calls() const;

    int open(const char* path, int flags, unsigned mode) override;
    int close(int fd) override;
    long write(int fd, const void* data, std::size_t n) override;
    int fdatasync(int fd) override;
    int fsync(int fd) override;
    int ftruncate(int fd, std::uint64_t length) override;
    int mkdir(const char* path, unsigned mode) override;
    int unlink(const char* path) override;
    int link(const char* from, const char* to) override;
    int rename(const char* from, const char* to) override;
    int size(int fd, std::uint64_t& bytes) override;

private:
    // A file's contents, under however many names.
    struct Inode {
        Bytes durable;                          // the bytes as of the last sync
        std::uint64_t changedFrom = UINT64_MAX; // the first byte changed since the last sync
    };
    using InodeId = int;

    // True when the call may go on; false (errno EIO) once the power is cut.
    bool powered();
    void cutPowerLocked();
    void syncData(int fd);
    void changed(int fd, std::uint64_t from);
    // The file under `path` now, taken as it is on the disk when this layer has not seen it yet.
    std::optional<InodeId> fileAt(const std::string& path);
    InodeId newInode(const std::string& path);

    mutable std::recursive_mutex m_mutex;
    std::mt19937 m_random;
    std::uint64_t m_calls = 0;
    std::uint64_t m_cutAt = 0;
    bool m_cut = false;
    InodeId m_nextInode = 1;
    std::map<InodeId, Inode> m_inodes;
    std::map<std::string, InodeId> m_names;        // name -> its file now
    std::map<std::string, InodeId> m_durableNames; // name -> its file as of its folder's last sync
    std::map<int, InodeId> m_fdInode;              // open files
    std::map<int, std::string> m_fdFolder;         // open folders
    std::map<std::string, bool> m_folders;         // folder made here -> its name is on the disk
};

} // namespace dcs::testing
