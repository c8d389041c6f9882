// Test support of Quenda's process tests: a temporary project (station database, Parvek.def, the
// launcher's values and window), its live-value sections written by the test, Quenda started as a
// process with a port offset, and a requester on loopback that sends one request and takes the
// reply on its reply port.
#pragma once

#include "history/files/history_paths.h"
#include "history/files/history_source.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "platform/shm/shm.h"
#include "protocol/history_request.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs::history::testing {

// The AI points of the station: numbers 11 and 12 ("AI011", "AI012"), with normal definitions.
inline constexpr std::int32_t kPointA = 11;
inline constexpr std::int32_t kPointB = 12;

class QuendaProject {
public:
    // `withDatabase` false: no station database; `launcher` false: the launcher does not run.
    explicit QuendaProject(bool withDatabase = true, bool launcher = true);
    ~QuendaProject();

    const std::filesystem::path& home() const { return m_home; }
    HistoryFolders folders() const { return HistoryFolders(m_home); }
    const protocol::HistoryPorts& ports() const { return m_ports; }

    // The ports of the protocol themselves (offset 0).
    void useRealPorts()
    {
        m_offset = 0;
        m_ports = protocol::HistoryPorts{};
    }

    // Writes the AI records of the two points into "SharedMapping1" (created by the test).
    void setValues(float a, float b);

    // Starts Quenda --headless; extra environment "NAME=value"; with `ignoredSignal` (not 0) through
    // a starter that ignores that signal first, as nohup ignores SIGHUP. A Quenda still running when
    // the project goes is killed.
    ChildProcess start(const std::vector<std::string>& env = {}, int ignoredSignal = 0) const;
    // The lines Quenda wrote to its log file.
    std::string logText() const;
    // Waits until the log holds `text`.
    bool waitForLog(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

private:
    ipctest::ScratchSession m_session;
    std::unique_ptr<ipctest::LauncherEndpoint> m_launcher;
    std::filesystem::path m_home;
    protocol::HistoryPorts m_ports;
    int m_offset = 0;
    SharedMemory m_ai;
    std::optional<std::string> m_oldTz;
    mutable std::vector<pid_t> m_started;
};

// What arrived on a reply port: the bytes and the size of each read.
struct Arrival {
    Bytes bytes;
    std::vector<std::size_t> reads;
};

// A requester on loopback: listens on a reply port, sends a request to the request port and waits
// for the connection back.
class Requester {
public:
    explicit Requester(const protocol::HistoryPorts& ports) : m_ports(ports) {}
    // Sends raw bytes to the request port (the connection stays open until `keepOpen` goes).
    void send(ByteView request);
    TcpStream connectOnly();
    // Listens on `port`, sends the request and takes what one connection back brings, or nothing
    // within `timeout`.
    std::optional<Arrival> ask(ByteView request, std::uint16_t replyPort,
                               std::chrono::milliseconds timeout = std::chrono::seconds(30));
    std::optional<Arrival> ask(const protocol::HistoryRequest& request,
                               std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
    protocol::HistoryPorts m_ports;
};

Bytes encode(const protocol::HistoryRequest& request);

// The last value of the AI point in the analog normal file of this hour, when one was recorded;
// `end` (when given) gets how the walk through the file ended.
std::optional<float> recordedValue(const HistoryFolders& folders, std::int32_t point, WalkEnd* end = nullptr);

} // namespace dcs::history::testing
