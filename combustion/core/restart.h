// The periodic restart of Kalq: a count of one-minute ticks, and a fresh instance of the running
// program started by its full path (no shell, no search) before this one closes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace dcs::combustion {

// Minutes after which the program restarts: the restart comes on the tick that passes this count.
inline constexpr int kRestartMinutes = 720;

class RestartCounter {
public:
    // One minute passed; true when the restart is due (every tick from the 721st on, so that a
    // restart that could not start the new instance is tried again a minute later).
    bool Tick() { return ++m_minutes > kRestartMinutes; }
    int minutes() const { return m_minutes; }
    void setMinutes(int minutes) { m_minutes = minutes; }

private:
    int m_minutes = 0;
};

// The file of the running program.
std::filesystem::path OwnExecutable();

struct StartResult {
    std::optional<pid_t> pid; // set when the new instance runs
    std::string error;        // why it could not be started
};

// Starts `program` (a full path) without arguments, on its own: it outlives this process.
StartResult StartNewInstance(const std::filesystem::path& program);

} // namespace dcs::combustion
