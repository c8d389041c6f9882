// The sample plant as processes for tests.
#include "sample_plant/testing/sample_plant_processes.h"

#include "platform/ipc/testing/program_output.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/net/net.h"
#include "protocol/block_monitor_datagram.h"
#include "protocol/command_frame.h"
#include "protocol/commands.h"
#include "sample_plant/project/sample_project.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>

namespace dcs::sampletest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs the plant's programs as child processes on a temporary program folder, and drives and
// observes the controllers over loopback. The constructor only picks the folder, the shared-memory
// prefix and the build folder; writeProject fills the folder, so it comes before the programs that
// read it. The first two reach each started program through environment(). Commands go to a
// controller over TCP, block outputs come back as UDP datagrams, and the free functions at the end
// pair the two.
SamplePlantProcesses::SamplePlantProcesses()
{
    std::random_device rd;
    const std::string name = "dcs_sample_plant_" + std::to_string(rd());
    m_home = fs::temp_directory_path() / name;
    // The test's own prefix when it has one (the programs then share its memories), else this run's.
    const char* prefix = std::getenv("DCS_SHM_PREFIX");
    // An empty value counts as none. The destructor removes the entries of /dev/shm that start
    // with this prefix, and every name starts with an empty one.
    m_prefix = prefix && *prefix ? prefix : name + "_";
    const char* bin = std::getenv("DCS_BIN");
    // Without DCS_BIN the path stays empty, and missingPrograms then reports every program it
    // checks instead of looking in the current directory.
    m_bin = bin ? fs::path(bin) : fs::path();
}

SamplePlantProcesses::~SamplePlantProcesses()
{
    // Processes end before the folder and the memories they use are removed. Only the controllers
    // are held to exit status 0; the exit status of the other programs is ignored.
    for (auto& p : m_programs)
        if (p.running())
            p.terminate(3000ms);
    for (auto& [station, p] : m_stations) {
        if (p.running()) {
            EXPECT_EQ(p.terminate(3000ms), 0) << "controller of station " << station;
        }
    }
    std::error_code ec;
    fs::remove_all(m_home, ec);
    // rfind from position 0 is a starts-with test. The underscore closing a generated prefix keeps
    // runs apart: "dcs_sample_plant_7_" does not match "dcs_sample_plant_71_x".
    for (const auto& e : fs::directory_iterator("/dev/shm", ec))
        if (e.path().filename().string().rfind(m_prefix, 0) == 0)
            fs::remove(e.path(), ec);
}

std::string SamplePlantProcesses::missingPrograms(std::initializer_list<const char*> more) const
{
    std::string missing;
    // Gathers the names in one text, separated by commas: with no build folder and `more` holding
    // "a" and "b" it gives "test, a, b".
    const auto check = [&](const char* program) {
        if (m_bin.empty() || !fs::exists(m_bin / program))
            missing += std::string(missing.empty() ? "" : ", ") + program;
    };
    check("test");
    for (const char* program : more)
        check(program);
    return missing;
}

bool SamplePlantProcesses::writeProject()
{
    // An exception is turned into a test failure here, so the caller has just the one false to
    // handle.
    try {
        if (sample::WriteSampleProject(m_home))
            return true;
        ADD_FAILURE() << "the sample diagrams did not compile";
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the sample project was not written: " << e.what();
    }
    return false;
}

std::vector<std::string> SamplePlantProcesses::environment() const
{
    return {"DCS_HOME=" + m_home.string(), "DCS_SHM_PREFIX=" + m_prefix};
}

void SamplePlantProcesses::startStation(int station)
{
    // The new process is started before an older entry of the station is replaced, so stopStation
    // comes first when restarting a station; otherwise both controllers can run at once.
    m_stations.insert_or_assign(station,
                                ChildProcess::start((m_bin / "test").string(), {std::to_string(station)}, environment()));
}

int SamplePlantProcesses::stopStation(int station)
{
    const auto it = m_stations.find(station);
    // -1 stands for a station that was never started. The entry stays in the map after the stop,
    // and the destructor passes over it once the process has ended.
    return it == m_stations.end() ? -1 : it->second.terminate(3000ms);
}

ChildProcess& SamplePlantProcesses::startProgram(const std::string& name, const std::vector<std::string>& args)
{
    return keep(ChildProcess::start((m_bin / name).string(), args, environment()));
}

ChildProcess& SamplePlantProcesses::startProgramWithStdout(const std::string& name, const std::vector<std::string>& args,
                                                           const fs::path& out, const std::vector<std::string>& extraEnv)
{
    return keep(ipctest::startWithStdout((m_bin / name).string(), args, out, environmentWith(extraEnv)));
}

ChildProcess& SamplePlantProcesses::startProgramWithStderr(const std::string& name, const std::vector<std::string>& args,
                                                           const fs::path& err, const std::vector<std::string>& extraEnv)
{
    return keep(ipctest::startWithStderr((m_bin / name).string(), args, err, environmentWith(extraEnv)));
}

std::vector<std::string> SamplePlantProcesses::environmentWith(const std::vector<std::string>& extraEnv) const
{
    std::vector<std::string> env = environment();
    // Extra entries follow the plant's own and do not replace them: a name given again stands
    // twice in the list.
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return env;
}

ChildProcess& SamplePlantProcesses::keep(ChildProcess program)
{
    m_programs.push_back(std::move(program));
    return m_programs.back();
}

bool forceAnalogPoint(int station, protocol::PointKindCode kind, std::int32_t point, double value)
{
    protocol::CommandFrame frame;
    frame.station = station;
    protocol::MDC mdc;
    mdc.pointKind = static_cast<std::int32_t>(kind);
    mdc.pointId = point;
    mdc.analogValue = value;
    frame.command = mdc;
    Bytes bytes;
    protocol::encodeCommandFrame(bytes, frame);
    try {
        TcpStream s = TcpStream::connect({kLoopback, static_cast<std::uint16_t>(6300 + station)}, std::chrono::seconds(5));
        // True means that the bytes were sent, not that the point has changed. No answer is read,
        // so a test has to watch the outputs for the effect.
        return s.sendAll(bytes);
    } catch (const NetError&) {
        return false;
    }
}

bool watchBlockOutputs(UdpSocket& monitor, std::int32_t blockId, const std::function<bool(const std::vector<float>&)>& done,
                       std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        // Waits in slices of 200 ms, so the deadline is looked at even when no datagram comes; the
        // call can overrun it by about one slice.
        const auto d = monitor.receive(65536, std::chrono::milliseconds(200));
        if (!d)
            continue;
        const auto packet = protocol::decodeBlockMonitorPacket(d->data);
        if (!packet)
            continue;
        // `done` can be called several times, once for each matching record, until it returns
        // true. Records of other blocks do not end the wait.
        for (const auto& r : packet->records)
            if (r.blockId == blockId && done(r.analogOutputs))
                return true;
    }
    return false;
}

std::optional<float> nextBlockOutput(UdpSocket& monitor, std::int32_t blockId, std::size_t output)
{
    std::optional<float> value;
    watchBlockOutputs(monitor, blockId, [&](const std::vector<float>& outputs) {
        // `output` counts from zero, so output 2 needs a record of at least three values; shorter
        // records are passed over. A datagram already waiting in the socket counts as the next, so
        // its value can be older than a command just sent.
        if (outputs.size() > output)
            value = outputs[output];
        return value.has_value();
    });
    return value;
}

std::optional<TcpStream> watchPage(int station, int page, std::chrono::milliseconds timeout)
{
    std::optional<TcpStream> port;
    const bool connected = ipctest::waitFor(
        [&] {
            // A refused connection is expected while the controller is still starting, so the
            // error is dropped and waitFor tries again.
            try {
                port = TcpStream::connect({kLoopback, static_cast<std::uint16_t>(6300 + station)}, 500ms);
            } catch (const NetError&) {
            }
            return port.has_value();
        },
        timeout);
    if (!connected)
        return std::nullopt;
    Bytes monitoring;
    protocol::encodeCommandFrame(monitoring, {station, protocol::STR{page}, {}});
    // A connection that breaks before the page is asked for also gives none, even though the port
    // took it.
    if (!port->sendAll(monitoring))
        return std::nullopt;
    return port;
}

::testing::AssertionResult reachesAndStays(const std::function<std::optional<float>()>& next, float target, int more)
{
    // A missing value counts as off target. For target 50 the value 50.0005 is on it and 50.002 is
    // not.
    const auto at = [&](const std::optional<float>& v) { return v && std::fabs(*v - target) < 1e-3f; };
    std::optional<float> seen;
    for (int i = 0; i < 40 && !at(seen); ++i)
        seen = next();
    if (!at(seen))
        return ::testing::AssertionFailure() << "never reached " << target << (seen ? ", last " + std::to_string(*seen) : "");
    // The value that first hit the target is not counted, so with `more` at 8 success takes at
    // least nine values. A missing value fails here too.
    for (int i = 0; i < more; ++i)
        if (seen = next(); !at(seen))
            return ::testing::AssertionFailure() << "reached " << target << ", then "
                                                 << (seen ? std::to_string(*seen) : "nothing") << " " << i + 1
                                                 << " values later";
    return ::testing::AssertionSuccess();
}

} // namespace dcs::sampletest
