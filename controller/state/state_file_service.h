// Saving and loading the state files in worker threads. SaveState and LoadState run on the scan
// thread (from the IRW and SNP commands): they count the save or load as busy in the controller's
// flags, start the thread and return; the thread reports its outcome as one reply batch.
//
// A thread first waits (N - 1) x 200 ms (N the station number), so that the threads of several
// stations started together reach their files one after another; a save takes its copy of the
// tables under the controller lock (between two scans); then it takes the station's state-file
// lock, shared by every controller process of the host, at most `lockTimeout` long.
//
// The flags are counts: a load keeps the block pass off until the last load has ended, and the
// count is raised on the scan thread before the thread starts, so no block pass slips in between.
#pragma once

#include "controller/tables/controller_state.h"
#include "controller/state/state_files.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace dcs::controller {

struct StateFileOptions {
    std::chrono::milliseconds lockTimeout{180000};
    std::chrono::milliseconds stationDelay{200}; // per station number above 1
};

// The options with the lock time-out of the setting DCS_STATE_LOCK_TIMEOUT_MS when it is set.
StateFileOptions stateFileOptionsFromEnvironment();

// The name of a station's state-file lock ("FileAccessEventForNode<N>").
std::string stateFileLockName(std::int32_t station);

// What the state-file threads work with. Everything referenced must outlive the threads.
struct StateFileHost {
    ControllerTables& tables;
    ControllerFlags& flags;
    std::mutex& lock; // the controller lock
    // Sends one reply batch ("BEGIN" ... "END", UTF-8).
    std::function<void(const std::vector<std::string>&)> reply;
    // Starts a worker thread running the function.
    std::function<void(std::function<void()>)> startThread;
    // True when the process is ending: a waiting thread gives up without a reply.
    std::function<bool()> stopping;
    StateFileOptions options;
};

// Starts a save of kind 'i' or 's' with state number `sn`; false (after the refusal reply) for
// any other kind.
bool saveState(const StateFileHost& host, char kind, std::int32_t sn);
// Starts a load; false after the reply when the kind is refused or the file does not exist.
bool loadState(const StateFileHost& host, char kind, std::int32_t sn);

} // namespace dcs::controller
