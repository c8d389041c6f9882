// Dorvane end to end on the sample plant: both controller processes, the live-value writer filling
// the areas from their datagrams, Dorvane sending, a receiver beside it: the AI area's datagrams
// carry the controllers' AI points with the values the area holds.
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/net/net.h"
#include "platform/registry/registry.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"
#include "protocol/management_info_datagram.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace std::chrono_literals;

namespace {

TEST(DorvaneOnThePlant, ControllersAiValuesArriveInTheAiDatagrams)
{
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    const std::string missing = plant.missingPrograms({"live_value_writer", "Dorvane"});
    if (!missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(plant.writeProject());
    ipctest::LauncherEndpoint launcher;
    registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram))
        ->set("bIgnivoRun", std::string("Y"));

    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");
    UdpSocket receiver = UdpSocket::bind(0, 0x7F000002, true);
    ChildProcess& dorvane =
        plant.startProgram("Dorvane", {"--address", "127.0.0.2", "--port", std::to_string(receiver.localPort())});

    ASSERT_TRUE(ipctest::waitFor([] { return SharedMemory::exists(protocol::kPointAreaNames[0]); }, 10s));
    const SharedMemory ai = SharedMemory::open(protocol::kPointAreaNames[0], protocol::kPointAreaSize,
                                               SharedMemory::Access::ReadOnly);
    const protocol::PointAreaReader area(protocol::IoRecordKind::AI, ByteView(ai.data(), ai.size()));

    // An AI datagram that matches the area as it stands when it arrives (the values move with the
    // plant, so a datagram sent just before a refresh may differ: the next one is taken then).
    bool matched = false;
    std::size_t records = 0;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!matched && std::chrono::steady_clock::now() < deadline) {
        const auto d = receiver.receive(2048, 1000ms);
        if (!d)
            continue;
        const auto decoded = protocol::decodeManagementInfo(d->data);
        ASSERT_TRUE(decoded) << decoded.error().message();
        if (decoded->area != 0 || area.count() == 0)
            continue;
        records = decoded->records.size();
        if (records != area.count())
            continue;
        matched = true;
        for (std::size_t i = 0; i < records; ++i) {
            const protocol::SharedPointRecord r = area.at(i);
            matched = matched && decoded->records[i].pointNumber == static_cast<std::int16_t>(r.pointNumber) &&
                      decoded->records[i].value == r.value;
        }
    }
    EXPECT_TRUE(matched) << "last AI datagram: " << records << " records, area: " << area.count();
    EXPECT_EQ(area.count(), 6) << "the sample plant's six AI points";
    EXPECT_TRUE(dorvane.running());
}

} // namespace
