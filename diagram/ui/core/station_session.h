// The station lock of this Dovo instance: taking it for the chosen station at start-up, moving it
// when the editor switches stations, releasing it at the end. Questions and refusals go through
// the log (message boxes in the program). g_readOnly tells whether the instance holds the lock of
// its station (0) or views the station read-only (1).
#pragma once

#include "diagram/ui/core/station_lock_file.h"
#include "platform/log/log.h"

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

    const StationLockFile& file() const { return m_file; }

private:
    // Sets the word when it is free; false when another instance holds it.
    bool TakeWord(int station, int releaseStation);
    LockOutcome Locked(int station, bool diagramExists);
    void ShowFileError(const std::exception& e);

    Log& m_log;
    StationLockFile m_file;
};

} // namespace dcs::diagram
