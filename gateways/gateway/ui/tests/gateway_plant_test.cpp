// Gateway tried on the sample project as the README tells: the turbine-control slave stand-in
// (slave 7, register 100 at 32768), the launcher stand-in Ignivo, both controllers and the
// live-value writer, then Gateway on the slave's pseudo-terminal. Ignivo prints the AM values read
// from the slave, and the slave is written the plant's AI, RT and TC values, each scaled by its
// point's range, also once they have moved.
#include "platform/ipc/testing/program_output.h"
#include "platform/ipc/testing/scratch_session.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <gtest/gtest.h>

#include <string>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

using protocol::PointKindCode;

// The device name the slave stand-in prints as its first line; empty until the line is whole.
std::string printedDevice(const std::filesystem::path& out)
{
    const std::string text = ipctest::fileText(out);
    const auto end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(0, end);
}

TEST(GatewayOnTheSampleProject, ReadsTheSlaveForTheLauncherAndWritesThePlantsValues)
{
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    const std::string missing = plant.missingPrograms({"turbine_slave", "Ignivo", "live_value_writer", "Gateway"});
    if (!missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(plant.writeProject());

    const auto slaveOut = session.dir() / "turbine_slave.txt";
    plant.startProgramWithStdout("turbine_slave", {"--slave", "7", "--set", "100=32768"}, slaveOut);
    ASSERT_TRUE(ipctest::waitFor([&] { return !printedDevice(slaveOut).empty(); }, 30s)) << "its pseudo-terminal";
    const std::string device = printedDevice(slaveOut);

    const auto ignivoOut = session.dir() / "ignivo.txt";
    plant.startProgramWithStdout("Ignivo", {}, ignivoOut);
    ASSERT_TRUE(ipctest::waitFor([&] { return ipctest::fileText(ignivoOut).starts_with("Ignivo runs"); }, 30s));
    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");
    const auto gatewayErr = session.dir() / "gateway.txt";
    ChildProcess& gateway = plant.startProgramWithStderr("Gateway", {}, gatewayErr,
                                                         {"DCS_COM1=" + device, "QT_QPA_PLATFORM=offscreen"});
    const auto slaveGot = [&](const std::string& frame) {
        return ipctest::fileText(slaveOut).find("request " + frame + "\n") != std::string::npos;
    };
    const auto outputs = [&] {
        return "Ignivo:\n" + ipctest::fileText(ignivoOut) + "turbine_slave:\n" + ipctest::fileText(slaveOut) +
               "Gateway:\n" + ipctest::fileText(gatewayErr);
    };

    // Register 100's 32768 is half of LAB10CF901's range 100..1200: 650; register 101's 0 the
    // bottom of HFE10CF901's 300..2000.
    EXPECT_TRUE(ipctest::waitFor(
        [&] { return ipctest::fileText(ignivoOut).find("FR77 6 71 650\nFR77 6 72 300\n") != std::string::npos; }, 60s))
        << outputs();
    // The slave is asked for two registers from 100 and written four from 200: the plant's values,
    // all 0, of which only LAB10CT001's (-50..150) is above the bottom of its range: 16384 (40 00).
    EXPECT_TRUE(ipctest::waitFor(
        [&] {
            return slaveGot("07 03 00 64 00 02 85 B2") && slaveGot("07 10 00 C8 00 04 08 00 00 40 00 00 00 00 00 DC 26");
        },
        60s))
        << outputs();

    // The values moved in the controllers: generator power MKA10CE001 (AI 6 of station 2,
    // 0..400 MW) to 300, 49152 (C0 00); bearing temperature LAB10CT001 (RT 21) to 75, 40960 (A0 00);
    // steam temperatures HAH10CT001 and HAJ10CT001 (TC 31 and 32, 0..600) to 540 and 510, 58982.4
    // and 55705.6, sent as 58982 (E6 66) and 55705 (D9 99).
    const struct {
        int station;
        PointKindCode kind;
        std::int32_t point;
        double value;
    } forced[] = {{2, PointKindCode::AI, 6, 300.0},
                  {1, PointKindCode::RT, 21, 75.0},
                  {1, PointKindCode::TC, 31, 540.0},
                  {1, PointKindCode::TC, 32, 510.0}};
    for (const auto& f : forced)
        ASSERT_TRUE(ipctest::waitFor([&] { return sampletest::forceAnalogPoint(f.station, f.kind, f.point, f.value); },
                                     30s))
            << "point " << f.point;
    EXPECT_TRUE(
        ipctest::waitFor([&] { return slaveGot("07 10 00 C8 00 04 08 C0 00 A0 00 E6 66 D9 99 8A BB"); }, 60s))
        << outputs();

    EXPECT_EQ(ipctest::fileText(gatewayErr).find("找不到数据交换配置文件"), std::string::npos)
        << ipctest::fileText(gatewayErr);
    EXPECT_EQ(gateway.terminate(10s), 0);
}

} // namespace
