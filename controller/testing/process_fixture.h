// The built controller program `test` run as a real process for a temporary project: project
// files, start, guaranteed end, datagrams of one station and the command port.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/net/net.h"
#include "platform/process/process.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

// The folder of the built programs: DCS_BIN, else the build's bin folder.
std::filesystem::path binFolder();

// The log of the controller of `station` run in the program folder `home`.
std::filesystem::path controllerLog(const std::filesystem::path& home, std::int32_t station);

// Writes `bytes` as `file`, creating its folder.
void writeFile(const std::filesystem::path& file, const dcs::Bytes& bytes);

// A project folder for station `station`: the address file `zalto`, the run file `runFile` and the
// station database fixture. Removes the folder and the fixture station's shared memories at the end.
class ControllerProject {
public:
    ControllerProject(const std::string& name, std::int32_t station, const std::string& zalto,
                      const dcs::Bytes& runFile);
    ~ControllerProject();
    ControllerProject(const ControllerProject&) = delete;
    ControllerProject& operator=(const ControllerProject&) = delete;

    // Starts bin/test for the station with DCS_HOME and DCS_SHM_PREFIX set, plus `extraEnv`.
    dcs::ChildProcess start(std::vector<std::string> extraEnv = {}) const;
    // The controller's log.
    std::filesystem::path logFile() const { return controllerLog(home, m_station); }

    // The station number of the station database fixture.
    static constexpr std::int32_t kDatabaseStation = 5;

    const std::filesystem::path home;
    const std::string shmPrefix;

private:
    std::int32_t m_station;
};

// Ends the child however the test ends (a failed assertion returns early).
class ProcessEnder {
public:
    explicit ProcessEnder(dcs::ChildProcess& p) : m_p(p) {}
    ~ProcessEnder()
    {
        if (m_p.running())
            m_p.terminate();
    }
    ProcessEnder(const ProcessEnder&) = delete;
    ProcessEnder& operator=(const ProcessEnder&) = delete;

private:
    dcs::ChildProcess& m_p;
};

// The next datagram on `s` of station `station` (the 32-bit number at offset 4) of at least
// `minSize` bytes; other controllers on the host may send to the same port.
std::optional<dcs::Bytes> nextOfStation(dcs::UdpSocket& s, std::int32_t station, std::chrono::milliseconds timeout,
                                        std::size_t minSize = 8);

// A connection to the command port 6300 + station, retried while the program is still starting.
std::optional<dcs::TcpStream> connectCommandPort(std::int32_t station, std::chrono::milliseconds timeout);

// Sends `frame` as the editor does, on a connection of its own, and sees it taken: the connection is
// closed for sending and held until the controller has finished with it, and the controller's log
// (`logFile`) has no line since then that refuses the connection or drops its frames. Empty when the
// controller took the frame; else what went wrong, with the log's line where there is one. Changes
// sent one after the other this way never crowd the controller's connections.
std::string sendTaken(std::int32_t station, dcs::ByteView frame, const std::filesystem::path& logFile,
                      std::chrono::milliseconds timeout = std::chrono::seconds(30));

// The lines of the controller's log `logFile` that refuse a command connection or close it before its
// frames were taken, from byte `from` of the log on.
std::vector<std::string> commandRefusals(const std::filesystem::path& logFile, std::size_t from = 0);

} // namespace fixture
