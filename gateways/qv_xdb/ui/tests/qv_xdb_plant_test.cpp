// qv_xdb end to end on the sample plant: the controller processes of both stations, the live-value
// writer and qv_xdb on loopback; "RD " of an AI point answers the value the controller published,
// and of the AM point that station 2 computes, that value.
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/net/net.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"
#include "sample_plant/diagrams/sample_diagrams.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dcs;
using namespace std::chrono_literals;

TEST(QvXdbOnThePlant, ReadsAnswerTheControllersValues)
{
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    const std::string missing = plant.missingPrograms({"live_value_writer", "qv_xdb"});
    if (!missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(plant.writeProject());
    ipctest::LauncherEndpoint launcher;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");
    plant.startProgram("qv_xdb");

    std::optional<TcpStream> client;
    ASSERT_TRUE(ipctest::waitFor(
        [&] {
            try {
                client = TcpStream::connect({kLoopback, 6688}, 1s);
                return true;
            } catch (const NetError&) {
                return false;
            }
        },
        30s));
    auto read = [&](std::string_view name) {
        const Bytes request = Bytes(name.begin(), name.end());
        EXPECT_TRUE(client->sendAll(request));
        return client->receiveExact(4, 10s).value_or(Bytes{});
    };

    // Station 2 computes its AM point; the writer publishes it, qv_xdb answers it by its name (its
    // tag's first 8 bytes).
    EXPECT_TRUE(ipctest::waitFor([&] { return loadLE<float>(read("RD HFE10CF9").data()) == sample::kSharedValue; }, 20s));

    // AI point 1 "LAB10CP001" is the first AI record: the reply is the value in its record.
    SharedMemory ai = SharedMemory::open(protocol::kPointAreaNames[0], protocol::kPointAreaSize,
                                         SharedMemory::Access::ReadOnly);
    const protocol::PointAreaReader area(protocol::IoRecordKind::AI, ByteView(ai.data(), ai.size()));
    ASSERT_TRUE(ipctest::waitFor([&] { return area.count() > 0 && area.at(0).pointNumber == 1; }, 10s));
    bool same = false;
    ASSERT_TRUE(ipctest::waitFor(
        [&] {
            const Bytes reply = read("RD LAB10CP0");
            same = reply.size() == 4 && loadLE<float>(reply.data()) == area.at(0).value;
            return same;
        },
        10s))
        << "the controller's current value";
    EXPECT_NE(read("RD LAB10CP0"), (Bytes{0x30, 0xA2, 0x07, 0xC9}));
}
