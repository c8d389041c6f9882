/*
 * Lays out a temporary project on disk, starts the controller program on it and talks to it from
 * outside through datagrams, the command port and its log. ControllerProject owns the folder and
 * the shared-memory prefix; the free functions need only a station number, a socket or a log path.
 * Waits run against a deadline fixed at the start, so unrelated traffic or repeated attempts do
 * not extend them.
 */
#include "controller/testing/process_fixture.h"

#include "controller/publish/station_memory.h"
#include "controller/testing/station_database_fixture.h"
#include "platform/shm/shm.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace fixture {

std::filesystem::path binFolder()
{
    if (const char* b = std::getenv("DCS_BIN"))
        return b;
    return DCS_BIN_DIR;
}

std::filesystem::path controllerLog(const std::filesystem::path& home, std::int32_t station)
{
    return home / "ZALTO" / ("test_" + std::to_string(station) + ".log");
}

void writeFile(const std::filesystem::path& file, const dcs::Bytes& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so a program started
    // next finds the bytes in the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

ControllerProject::ControllerProject(const std::string& name, std::int32_t station, const std::string& zalto,
                                     const dcs::Bytes& runFile)
    : home(std::filesystem::temp_directory_path() / ("dcs_" + name + "_" + std::to_string(getpid()))),
      shmPrefix("dcs_test_" + name + "_" + std::to_string(getpid()) + "_"), m_station(station)
{
    // A folder left by an earlier process with the same id would mix its files, and its old log,
    // into this run.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::ofstream(home / "Zalto.txt") << zalto;
    const std::string n = std::to_string(station);
    writeFile(home / "PROJECT" / "Fbd" / ("ps_" + n + ".fbd"), runFile);
    writeFile(home / "PROJECT" / "DataBase" / ("RDB_" + n + ".rdb"), stationDatabase().bytes);
}

// Declare the project before the child and its ProcessEnder: destruction runs in reverse, so the
// program ends before its folder and memories go.
ControllerProject::~ControllerProject()
{
    std::filesystem::remove_all(home);
    // start() gives the prefix to the child only; this process needs it too to form the same
    // names.
    setenv("DCS_SHM_PREFIX", shmPrefix.c_str(), 1);
    // The database file is named after the project's station but holds station 5, so the areas to
    // remove are those of 5.
    dcs::SharedMemory::remove(dcs::controller::stationMemoryName(kDatabaseStation));
    dcs::SharedMemory::remove(dcs::controller::nexloMemoryName(kDatabaseStation));
}

dcs::ChildProcess ControllerProject::start(std::vector<std::string> extraEnv) const
{
    extraEnv.insert(extraEnv.begin(), {"DCS_HOME=" + home.string(), "DCS_SHM_PREFIX=" + shmPrefix});
    return dcs::ChildProcess::start((binFolder() / "test").string(), {std::to_string(m_station)}, extraEnv);
}

std::optional<dcs::Bytes> nextOfStation(dcs::UdpSocket& s, std::int32_t station, std::chrono::milliseconds timeout,
                                        std::size_t minSize)
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + timeout;
    while (steady_clock::now() < end) {
        const auto left = duration_cast<milliseconds>(end - steady_clock::now());
        // What is left is rounded down to whole milliseconds, so 0.4 ms would become 0; the wait
        // is kept at 1 ms or more.
        auto d = s.receive(2048, std::max(left, milliseconds(1)));
        if (!d)
            return std::nullopt;
        // The size is tested first. The station number takes bytes 4 to 7, so `minSize` must not
        // be below 8.
        if (d->data.size() >= minSize && dcs::loadLE<std::int32_t>(d->data.data() + 4) == station)
            return d->data;
    }
    return std::nullopt;
}

std::optional<dcs::TcpStream> connectCommandPort(std::int32_t station, std::chrono::milliseconds timeout)
{
    using namespace std::chrono;
    const auto until = steady_clock::now() + timeout;
    while (steady_clock::now() < until) {
        try {
            // Station 5 is reached on port 6305. An attempt begun just before the deadline may
            // overrun it by up to 200 ms.
            return dcs::TcpStream::connect({dcs::kLoopback, static_cast<std::uint16_t>(6300 + station)},
                                           milliseconds(200));
        } catch (const dcs::NetError&) {
            std::this_thread::sleep_for(milliseconds(50));
        }
    }
    return std::nullopt;
}

namespace {

std::string readFrom(const std::filesystem::path& file, std::size_t from)
{
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A log that does not exist yet counts as 0 bytes, so it is later read from its start.
std::size_t sizeOf(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<std::size_t>(size);
}

} // namespace

std::vector<std::string> commandRefusals(const std::filesystem::path& logFile, std::size_t from)
{
    std::vector<std::string> lines;
    std::istringstream log(readFrom(logFile, from));
    for (std::string line; std::getline(log, line);)
        if (line.find("command connection from ") != std::string::npos &&
            (line.find(" refused: ") != std::string::npos || line.find(" closed: ") != std::string::npos))
            lines.push_back(line);
    return lines;
}

std::string sendTaken(std::int32_t station, dcs::ByteView frame, const std::filesystem::path& logFile,
                      std::chrono::milliseconds timeout)
{
    using namespace std::chrono;
    const auto until = steady_clock::now() + timeout;
    // Taken before connecting, so that a refusal logged at once still falls in the part read
    // afterwards.
    const std::size_t logBefore = sizeOf(logFile);
    auto stream = connectCommandPort(station, timeout);
    if (!stream)
        return "no connection to the command port of station " + std::to_string(station);
    // The space at the end closes the port number, so port 5000 does not match a line about 50001.
    const std::string peer = "127.0.0.1:" + std::to_string(stream->localPort()) + " ";
    if (!stream->sendAll(frame))
        return "the frame was not written whole";
    ::shutdown(stream->fd(), SHUT_WR);
    // Incoming data is dropped; only the end of the connection matters. Closed and failed both end
    // the wait, and the log then decides whether the frame was taken.
    for (;;) {
        const auto left = duration_cast<milliseconds>(until - steady_clock::now());
        if (left <= milliseconds(0))
            return "the controller did not finish with the connection " + peer + "in time";
        const auto r = stream->receiveAvailable(256, std::min(left, milliseconds(500)));
        if (r.state == dcs::TcpStream::Received::State::Closed || r.state == dcs::TcpStream::Received::State::Failed)
            break;
    }
    for (const std::string& line : commandRefusals(logFile, logBefore))
        if (line.find("command connection from " + peer) != std::string::npos)
            return line;
    return {};
}

} // namespace fixture
