// Starting and stopping the controller processes `test` of the stations 1 to 49, one at a time or
// all at once, with the manager's flags and messages. No window here: the dialog shows the buttons
// through ButtonPanel and the messages through the Log.
//
// A controller is started by full path with the command line "test  <n>" (the empty word between
// the two blanks and the station number as arguments) and stopped with SIGTERM, on which it ends in
// order; one that has not ended after the grace time is killed. Only a process this manager started
// and that still runs is ever signalled, and ended processes are reaped.
#pragma once

#include "platform/log/log.h"
#include "platform/process/process.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace dcs::zalto {

// The start and stop buttons of the stations, as the dialog shows them.
class ButtonPanel {
public:
    virtual ~ButtonPanel() = default;
    virtual void setStationButtons(int station, bool startEnabled, bool stopEnabled) = 0;
};

// The controller program: `test` in the program folder, else beside the manager's own executable;
// the program folder's path when neither is there (the start then fails with its message).
std::filesystem::path findControllerProgram(const std::filesystem::path& programFolder,
                                            const std::filesystem::path& ownFolder);

// The arguments of a station's controller: "" and the station number, so that the command line
// reads "test  7".
std::vector<std::string> controllerArguments(int station);

struct ManagerOptions {
    std::filesystem::path controllerProgram;
    // The wait after each start of a start-all.
    std::function<void(std::chrono::milliseconds)> pause;
    std::chrono::milliseconds stopGrace{5000};
};

class StationManager {
public:
    StationManager(Log& log, ButtonPanel& panel, ManagerOptions options);

    // Marks the stations 1..49 of the list present (numbers outside are passed over).
    void setPresent(const std::vector<std::int32_t>& stations);
    bool present(int station) const;
    bool running(int station) const;
    bool lastStartOk() const { return m_lastStartOk; }
    bool lastStopOk() const { return m_lastStopOk; }
    // The process id of the station's controller as last started, or -1.
    pid_t processId(int station) const;

    // Start and stop of one station 1..49 (others are ignored); the buttons swap before the attempt.
    void startStation(int station);
    void stopStation(int station);
    // Starts every present station that is not running, in ascending order, with the pause after
    // each start; stops at the first failed start (also one before the command), whatever a request
    // served inside that start's message box did.
    void startAll();
    enum class Origin { Dialog, Remote };
    // Stops every running station while stops succeed (as startAll, a request served inside a box
    // does not change that); a command of the dialog asks first.
    void closeAll(Origin origin);
    // The closing question; on OK stops the started stations (stopStartedStations) and returns
    // true; false when the user keeps the manager open.
    bool closeForExit();
    // The end of the manager: stops every running station (failures do not end the loop), without
    // a question; later starts are refused silently, so that no controller outlives the manager.
    void stopStartedStations();

private:
    // One attempt; its result as it stood before any message box of it opened.
    bool start(int station);
    bool stop(int station);
    bool terminate(int station);

    Log& m_log;
    ButtonPanel& m_panel;
    ManagerOptions m_options;
    std::array<bool, 52> m_running{};  // by station number 1..51
    std::array<bool, 50> m_present{};  // by station number 1..49
    std::array<ChildProcess, 50> m_processes; // by station number 1..49
    bool m_lastStartOk = true;
    bool m_lastStopOk = true;
    bool m_ending = false;
};

} // namespace dcs::zalto
