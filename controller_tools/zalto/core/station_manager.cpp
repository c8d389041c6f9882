// The station commands of the manager.
#include "controller_tools/zalto/core/station_manager.h"

#include "controller_tools/zalto/core/station_buttons.h"
#include "controller_tools/zalto/core/station_messages.h"

#include <csignal>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace dcs::zalto {

namespace {

bool validStation(int n) { return n >= kFirstStation && n <= kLastStation; }

bool isExecutable(const std::filesystem::path& p)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

} // namespace

std::filesystem::path findControllerProgram(const std::filesystem::path& programFolder,
                                            const std::filesystem::path& ownFolder)
{
    for (const auto& folder : {programFolder, ownFolder})
        if (!folder.empty() && isExecutable(folder / "test"))
            return folder / "test";
    return programFolder / "test";
}

std::vector<std::string> controllerArguments(int station) { return {"", std::to_string(station)}; }

StationManager::StationManager(Log& log, ButtonPanel& panel, ManagerOptions options)
    : m_log(log), m_panel(panel), m_options(std::move(options))
{
    if (!m_options.pause)
        m_options.pause = [](std::chrono::milliseconds t) { std::this_thread::sleep_for(t); };
}

void StationManager::setPresent(const std::vector<std::int32_t>& stations)
{
    m_present.fill(false);
    for (const std::int32_t n : stations)
        if (validStation(n))
            m_present[static_cast<std::size_t>(n)] = true;
}

bool StationManager::present(int n) const { return validStation(n) && m_present[static_cast<std::size_t>(n)]; }

bool StationManager::running(int n) const { return n >= 1 && n <= 51 && m_running[static_cast<std::size_t>(n)]; }

pid_t StationManager::processId(int n) const
{
    return validStation(n) ? m_processes[static_cast<std::size_t>(n)].pid() : -1;
}

void StationManager::startStation(int n) { (void)start(n); }

bool StationManager::start(int n)
{
    if (!validStation(n) || m_ending)
        return m_lastStartOk;
    const auto i = static_cast<std::size_t>(n);
    m_panel.setStationButtons(n, false, true);
    // A controller of this station that still runs keeps its ports: a second one would fail on them
    // and leave the first without a record, so the start is refused.
    if (m_processes[i].running()) {
        m_running[i] = true;
        const bool ok = m_lastStartOk;
        m_log.Show({alreadyRunningMessage(n), {}, MessageKind::Warning});
        return ok;
    }
    try {
        m_processes[i] = ChildProcess::start(m_options.controllerProgram.string(), controllerArguments(n));
        m_lastStartOk = true;
        m_running[i] = true;
        return true;
    } catch (const std::runtime_error&) {
        m_lastStartOk = false;
        m_running[i] = false;
        m_log.Show({startFailedMessage(n), {}, MessageKind::Warning});
        return false;
    }
}

bool StationManager::terminate(int n)
{
    ChildProcess& child = m_processes[static_cast<std::size_t>(n)];
    if (child.pid() <= 0)
        return false; // never started: there is nothing to signal
    if (child.wait(std::chrono::milliseconds(0))) {
        child = ChildProcess(); // ended by itself (now reaped): the stop fails as it finds no process
        return false;
    }
    if (!child.signal(SIGTERM))
        return false;
    if (!child.wait(m_options.stopGrace)) {
        child.signal(SIGKILL);
        if (!child.wait(std::chrono::milliseconds(10000)))
            return false;
    }
    child = ChildProcess();
    return true;
}

void StationManager::stopStation(int n) { (void)stop(n); }

bool StationManager::stop(int n)
{
    if (!validStation(n))
        return m_lastStopOk;
    m_panel.setStationButtons(n, true, false);
    const bool ok = terminate(n);
    m_lastStopOk = ok;
    if (ok)
        m_running[static_cast<std::size_t>(n)] = false;
    else
        m_log.Show({stopFailedMessage(n), {}, MessageKind::Warning});
    return ok;
}

// The loops over the stations go by the flag as the command found it and then by the results of
// their own attempts: a request served inside a box that one of them opened (a remote start or
// stop of another station) does not make them go on after a failure.
void StationManager::startAll()
{
    bool go = m_lastStartOk;
    for (int n = kFirstStation; n <= kLastStation; ++n) {
        if (!present(n) || running(n))
            continue;
        if (!go)
            break;
        go = start(n);
        m_options.pause(std::chrono::milliseconds(1000));
    }
}

void StationManager::closeAll(Origin origin)
{
    bool go = m_lastStopOk;
    if (origin == Origin::Dialog &&
        m_log.Ask({kCloseAllQuestion, kCaution, MessageKind::Question}, Buttons::OkCancel) != Answer::Ok)
        return;
    for (int n = kFirstStation; n <= kLastStation && go; ++n)
        if (running(n))
            go = stop(n);
}

bool StationManager::closeForExit()
{
    if (m_log.Ask({kExitQuestion, kCaution, MessageKind::Question}, Buttons::OkCancel) != Answer::Ok)
        return false;
    stopStartedStations();
    return true;
}

void StationManager::stopStartedStations()
{
    m_ending = true;
    for (int n = kFirstStation; n <= kLastStation; ++n)
        if (running(n))
            stopStation(n);
}

} // namespace dcs::zalto
