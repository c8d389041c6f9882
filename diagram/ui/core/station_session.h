// The station lock of this Dovo instance: taking it for the chosen station at start-up, moving it
// when the editor switches stations, releasing it at the end, and writing another station's
// diagram only while no other instance configures that station. Questions and refusals go through
// the log (message boxes in the program). g_readOnly tells whether the instance holds the lock of
// its station (0) or views the station read-only (1). While it holds a station's word it also
// holds that station's holder lock (station_lock_file.h), so that a word left by an instance that
// ended is told from the word of one that runs.
#pragma once

#include "diagram/ui/core/station_lock_file.h"
#include "platform/log/log.h"

#include <functional>
#include <optional>

namespace dcs::diagram {

enum class LockOutcome {
    Locked,   // the station's word is set for this instance; g_readOnly is 0
    ReadOnly, // another instance configures it and the engineer chose to view it; g_readOnly is 1
    Refused,  // the engineer declined, or the station cannot be viewed; nothing changed
    Failed,   // the lock file could not be read or written (message shown); nothing changed
};

class StationSession {
public:
    explicit StationSession(Log& log, StationLockFile file = StationLockFile());

    // Start-up: the lock step for the chosen station.
    LockOutcome TakeAtStart(int station, bool diagramExists);
    // Station switch from `from` to another station `to`. The lock of `from` (unless it was viewed
    // read-only) is cleared only when the switch goes through: in the same change of the file as
    // setting the word of `to`, or when the engineer chooses to view `to` read-only.
    LockOutcome SwitchTo(int from, int to, bool diagramExists);
    // Clears the station's word unless the station is viewed read-only; false (message shown)
    // when the file cannot be written.
    bool Release(int station);

    // Writes a station's diagram file through `write` unless another running instance configures
    // that station: true when written, false when refused (nothing written, no message). While
    // `write` runs no other instance can take the station. Throws what `write` throws, and
    // FileError when the lock file cannot be had.
    bool WriteForStation(int station, const std::function<void()>& write);
    // Whether another running instance configures the station now (a question may follow before
    // WriteForStation, which looks again).
    bool ConfiguredElsewhere(int station);
    // The station whose word and holder lock this instance holds (0: none).
    int HeldStation() const { return m_holder ? m_heldStation : 0; }

    const StationLockFile& file() const { return m_file; }

private:
    // Sets the word when it is free; false when another instance holds it.
    bool TakeWord(int station, int releaseStation);
    LockOutcome Locked(int station, bool diagramExists);
    void ShowFileError(const std::exception& e);

    Log& m_log;
    StationLockFile m_file;
    std::optional<FileLock> m_holder;
    int m_heldStation = 0;
};

} // namespace dcs::diagram
