// The built controller program `test` run as a real process for a temporary project: project
// files, start, guaranteed end, datagrams of one station and the command port.
#pragma once

#include "controller/publish/station_memory.h"
#include "controller/testing/station_database_fixture.h"
#include "platform/bytes/bytes.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "platform/shm/shm.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fixture {

inline std::filesystem::path binFolder()
{
    if (const char* b = std::getenv("DCS_BIN"))
        return b;
    return DCS_BIN_DIR;
}

inline void writeFile(const std::filesystem::path& file, const dcs::Bytes& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// A project folder for station `station`: the address file `zalto`, the run file `runFile` and the
// station database fixture. Removes the folder and the fixture station's shared memories at the end.
class ControllerProject {
public:
    ControllerProject(const std::string& name, std::int32_t station, const std::string& zalto,
                      const dcs::Bytes& runFile)
        : home(std::filesystem::temp_directory_path() / ("dcs_" + name + "_" + std::to_string(getpid()))),
          shmPrefix("dcs_test_" + name + "_" + std::to_string(getpid()) + "_"), m_station(station)
    {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        std::ofstream(home / "Zalto.txt") << zalto;
        const std::string n = std::to_string(station);
        writeFile(home / "PROJECT" / "Fbd" / ("ps_" + n + ".fbd"), runFile);
        writeFile(home / "PROJECT" / "DataBase" / ("RDB_" + n + ".rdb"), stationDatabase().bytes);
    }
    ~ControllerProject()
    {
        std::filesystem::remove_all(home);
        setenv("DCS_SHM_PREFIX", shmPrefix.c_str(), 1);
        dcs::SharedMemory::remove(dcs::controller::stationMemoryName(kDatabaseStation));
        dcs::SharedMemory::remove(dcs::controller::nexloMemoryName(kDatabaseStation));
    }
    ControllerProject(const ControllerProject&) = delete;
    ControllerProject& operator=(const ControllerProject&) = delete;

    // Starts bin/test for the station with DCS_HOME and DCS_SHM_PREFIX set, plus `extraEnv`.
    dcs::ChildProcess start(std::vector<std::string> extraEnv = {}) const
    {
        extraEnv.insert(extraEnv.begin(), {"DCS_HOME=" + home.string(), "DCS_SHM_PREFIX=" + shmPrefix});
        return dcs::ChildProcess::start((binFolder() / "test").string(), {std::to_string(m_station)}, extraEnv);
    }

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
inline std::optional<dcs::Bytes> nextOfStation(dcs::UdpSocket& s, std::int32_t station,
                                               std::chrono::milliseconds timeout, std::size_t minSize = 8)
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + timeout;
    while (steady_clock::now() < end) {
        const auto left = duration_cast<milliseconds>(end - steady_clock::now());
        auto d = s.receive(2048, std::max(left, milliseconds(1)));
        if (!d)
            return std::nullopt;
        if (d->data.size() >= minSize && dcs::loadLE<std::int32_t>(d->data.data() + 4) == station)
            return d->data;
    }
    return std::nullopt;
}

// A connection to the command port 6300 + station, retried while the program is still starting.
inline std::optional<dcs::TcpStream> connectCommandPort(std::int32_t station, std::chrono::milliseconds timeout)
{
    using namespace std::chrono;
    const auto until = steady_clock::now() + timeout;
    while (steady_clock::now() < until) {
        try {
            return dcs::TcpStream::connect({dcs::kLoopback, static_cast<std::uint16_t>(6300 + station)},
                                           milliseconds(200));
        } catch (const dcs::NetError&) {
            std::this_thread::sleep_for(milliseconds(50));
        }
    }
    return std::nullopt;
}

} // namespace fixture
