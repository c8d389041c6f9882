// Test support: the sample project in a temporary program folder, written exactly as the main job
// writes it (sample_plant/project), and the controller processes of its stations and the other
// programs of the plant, ended with the test together with their shared memories.
#pragma once

#include "platform/net/net.h"
#include "platform/process/process.h"
#include "protocol/commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dcs::sampletest {

class SamplePlantProcesses {
public:
    SamplePlantProcesses();
    ~SamplePlantProcesses(); // ends what runs, removes the folder and this run's shared memories
    SamplePlantProcesses(const SamplePlantProcesses&) = delete;
    SamplePlantProcesses& operator=(const SamplePlantProcesses&) = delete;

    // Empty when the programs it needs and the test's `more` are built; else what is missing (the
    // test skips).
    std::string missingPrograms(std::initializer_list<const char*> more = {}) const;
    // Writes the project; false (with a test failure) when a step failed.
    bool writeProject();

    // The environment of the plant's programs: DCS_HOME and this run's DCS_SHM_PREFIX.
    std::vector<std::string> environment() const;
    // Starts the controller process of a station.
    void startStation(int station);
    // Ends it (SIGTERM); its exit status.
    int stopStation(int station);
    // Starts a program of the build folder with the plant's environment; ended with the plant, and
    // the reference stays valid until then.
    ChildProcess& startProgram(const std::string& name, const std::vector<std::string>& args = {});
    // The same with its standard output, or its standard error, written to a file, and with `extraEnv`
    // ("NAME=value") added to the plant's environment.
    ChildProcess& startProgramWithStdout(const std::string& name, const std::vector<std::string>& args,
                                         const std::filesystem::path& out,
                                         const std::vector<std::string>& extraEnv = {});
    ChildProcess& startProgramWithStderr(const std::string& name, const std::vector<std::string>& args,
                                         const std::filesystem::path& err,
                                         const std::vector<std::string>& extraEnv = {});

    const std::filesystem::path& home() const { return m_home; }
    const std::filesystem::path& bin() const { return m_bin; }
    const std::string& shmPrefix() const { return m_prefix; }

private:
    std::vector<std::string> environmentWith(const std::vector<std::string>& extraEnv) const;
    ChildProcess& keep(ChildProcess program);

    std::filesystem::path m_home;
    std::filesystem::path m_bin;
    std::string m_prefix;
    std::map<int, ChildProcess> m_stations;
    std::deque<ChildProcess> m_programs; // a deque: the references handed out stay valid
};

// Forces an analog point (AI, RT, TC, AO, AM) of a running station to a value through the
// controller's command port (TCP 6300 + station, loopback); false when the port does not take it
// (yet).
bool forceAnalogPoint(int station, protocol::PointKindCode kind, std::int32_t point, double value);
// The same for an AI point.
inline bool forceAnalogInput(int station, std::int32_t point, double value)
{
    return forceAnalogPoint(station, protocol::PointKindCode::AI, point, value);
}

// The analog outputs of block `blockId` in each next block-monitoring datagram on `monitor` (bound
// by the caller to the block-monitoring port) until `done` holds for them (true), or until
// `timeout` has passed (false).
bool watchBlockOutputs(UdpSocket& monitor, std::int32_t blockId, const std::function<bool(const std::vector<float>&)>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds(15));
// Analog output `output` of block `blockId` in the next block-monitoring datagram on `monitor` that
// carries it; none within 15 s.
std::optional<float> nextBlockOutput(UdpSocket& monitor, std::int32_t blockId, std::size_t output);

// The command connection to the controller of a running `station` (loopback, TCP 6300 + station),
// once its port takes one within `timeout`, with the blocks of `page` watched over it from then on
// (their outputs come in the block-monitoring datagrams); none when the port took no connection.
std::optional<TcpStream> watchPage(int station, int page, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Whether the values `next` gives reach `target` within 40 of them and then stay there for `more`
// (a key left held at the controller would ramp the value on by itself).
::testing::AssertionResult reachesAndStays(const std::function<std::optional<float>()>& next, float target,
                                           int more = 8);

} // namespace dcs::sampletest
