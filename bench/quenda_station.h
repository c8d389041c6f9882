// The station of the history service's benchmarks: 10,000 points and more spread over the eight
// recorded kinds by their section capacities, every point with a normal definition, one in a
// hundred with an hour and a day statistic, ten recall groups of eight AI items on DI triggers;
// its live values per tick; the file system calls without syncs; the resident memory; the folder
// the files go to.
#pragma once

#include "history/files/history_writer.h"
#include "history/recorder/live_value_source.h"
#include "pointdb/point_database.h"

#include <array>
#include <cstddef>
#include <filesystem>

namespace dcs::history::bench {

// The system's calls without the syncs: the figures with the durable sync off.
class NoSyncOps : public FileOps {
public:
    int open(const char* path, int flags, unsigned mode) override;
    int close(int fd) override;
    long write(int fd, const void* data, std::size_t n) override;
    int fdatasync(int) override { return 0; }
    int fsync(int) override { return 0; }
    int ftruncate(int fd, std::uint64_t length) override;
    int mkdir(const char* path, unsigned mode) override;
    int unlink(const char* path) override;
    int link(const char* from, const char* to) override;
    int rename(const char* from, const char* to) override;
    int size(int fd, std::uint64_t& bytes) override;
};

// A new folder of the benchmark's own below the temporary folder ($TMPDIR, else /tmp), never
// beside the program, whose folder may be read-only. Exits with a message when it cannot be made.
std::filesystem::path newTemporaryFolder(const char* tag);

// Mebibytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
double statusMiB(const char* key);

struct Station {
    PointDatabase db;
    HistoryDefinitions defs;
    std::array<std::size_t, 8> counts{}; // by live kind
};

Station makeStation(std::size_t points);

// The live values of a tick: moving points change beyond their dead band (analog) or flip
// (digital), all of them or one in ten per tick; one point in a hundred flips its alarm state
// every tick.
void fillLive(BufferLiveValues& live, const Station& s, int tick, bool allMoving);

} // namespace dcs::history::bench
