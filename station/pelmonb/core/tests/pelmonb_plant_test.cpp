// PelmonB's station data on the sample plant: the controller processes of both stations and the
// live-value writer run; the frame's window class, published under PelmonB's "Initialization",
// "ClassName", receives "NSGetData"; the scan's values of the AO and DO points equal what the
// controllers put into their own exchange memories, station 2's AM point carries the value station 1
// sends it, the pump's drive sits in the device table at the position of its record in the block
// area; a stopped controller's station reads off line after the next "NSGetData".
#include "station/pelmonb/core/frame_messages.h"
#include "station/pelmonb/core/live_value_scan.h"
#include "station/pelmonb/core/pelmon_areas.h"
#include "station/pelmonb/core/pelmon_station.h"

#include "platform/file/file.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/registry/registry.h"
#include "platform/shm/shm.h"
#include "platform/users/testing/user_table_bytes.h"
#include "sample_plant/diagrams/sample_diagrams.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace dcs;
using namespace dcs::station;
using namespace dcs::station::pelmonb;
using namespace std::chrono_literals;

namespace {

// The AO and DO values a controller keeps in its exchange memory: int32 AO and DO counts, then
// records {u16 kind, u16 size, int32 point, int32 flags, float32 value (AO) or int16 state (DO)}.
std::map<std::pair<int, int>, double> ExchangeValues(const SharedMemory& memory)
{
    std::map<std::pair<int, int>, double> out;
    const std::uint8_t* p = memory.data();
    const std::int32_t records = loadLE<std::int32_t>(p) + loadLE<std::int32_t>(p + 4);
    std::size_t at = 8;
    for (std::int32_t i = 0; i < records && at + 16 <= memory.size(); ++i) {
        const auto kind = loadLE<std::uint16_t>(p + at);
        const auto size = loadLE<std::uint16_t>(p + at + 2);
        const std::int32_t point = loadLE<std::int32_t>(p + at + 4);
        out[{kind, point}] = kind == 3 ? static_cast<double>(loadLE<float>(p + at + 12))
                                       : static_cast<double>(loadLE<std::int16_t>(p + at + 12));
        at += 4u + size;
    }
    return out;
}

struct PelmonOnThePlant : ::testing::Test {
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    std::unique_ptr<PelmonStation> station = std::make_unique<PelmonStation>();
    StreamLog log;

    void SetUp() override
    {
        const std::string missing = plant.missingPrograms({"live_value_writer"});
        if (!missing.empty())
            GTEST_SKIP() << "not built: " << missing;
        ASSERT_TRUE(plant.writeProject());
        writeFileAtomic(plant.home() / "Project" / "PassWord.psd", userstest::UserTableBytes({userstest::User("op", 1)}));
    }

    // Takes the frame's messages until `done` holds.
    bool MessagesUntil(ipc::WindowClass& frame, PelmonAreas& areas, const std::function<bool()>& done,
                       std::chrono::milliseconds timeout)
    {
        return ipctest::waitFor(
            [&] {
                while (const auto m = frame.receive())
                    OnFrameMessage(*station, areas.views.NetworkState(), *m, FrameHooks{}, log);
                return done();
            },
            timeout);
    }
};

TEST_F(PelmonOnThePlant, ScanFollowsTheControllers)
{
    ASSERT_TRUE(registry::writeProfileString("Local KR7700 DCS", "PelmonB", "Initialization", "ClassName",
                                             "PelmonBPlantTest"));
    ipc::WindowClass frame("PelmonBPlantTest");
    ASSERT_EQ(LoadPelmonStation(*station, plant.home(), log, log), PelmonLoad::ScanReady);
    PelmonAreas areas; // before the writer: the areas it then opens were made by PelmonB
    areas.Open(log);
    ASSERT_EQ(areas.views.failed(), 0u);

    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");
    const auto online = [&](int n) { return station->state.tables.statusRecords[static_cast<std::size_t>(n)].online == 1; };
    ASSERT_TRUE(MessagesUntil(frame, areas, [&] { return online(1) && online(2); }, 20s))
        << "both stations on line through \"NSGetData\"";
    const auto onlineAt = std::chrono::steady_clock::now();

    std::map<int, SharedMemory> exchange;
    for (int n : {1, 2})
        exchange[n] = SharedMemory::open("ZALTO_Nexlo_SHAREMEM" + std::to_string(n), 0, SharedMemory::Access::ReadOnly);
    const BlockValueTable& devices = station->state.tables.blockTables[0];
    ASSERT_EQ(devices.count, 1) << "the pump's drive of station 1";
    std::string mismatch;
    const auto scanned = [&] {
        ScanOnce(ScanViews(areas.views), *station);
        mismatch.clear();
        std::size_t compared = 0;
        for (auto& [n, memory] : exchange)
            for (const auto& [key, value] : ExchangeValues(memory)) {
                const auto kind = static_cast<PointKind>(key.first);
                const auto* p = station->state.points.Find(kind, key.second);
                const double scannedValue = p ? (kind == PointKind::AO ? p->live.value : p->live.state) : -1e9;
                if (scannedValue != value)
                    mismatch += " kind " + std::to_string(key.first) + " point " + std::to_string(key.second);
                ++compared;
            }
        const auto* am = station->state.points.Find(PointKind::AM, sample::kSharedPoint);
        return compared >= 4 && mismatch.empty() && am && am->live.value == sample::kSharedValue &&
               devices.count == 1 && devices.entries[0].value != 0;
    };
    ASSERT_TRUE(ipctest::waitFor(scanned, 10s)) << "differ:" << mismatch;
    EXPECT_LT(std::chrono::steady_clock::now() - onlineAt, 2s) << "the values within two seconds";

    // The drive's entry is where the writer put its record.
    const protocol::BlockAreaReader area(areas.views.BlockArea(0));
    ASSERT_GE(area.count(), 1u);
    EXPECT_EQ(area.at(0).station, devices.entries[0].station);
    EXPECT_EQ(area.at(0).blockNumber, devices.entries[0].blockNumber);
    EXPECT_EQ(station->state.tables.GetBlockBit(1, 0, devices.entries[0].blockNumber, 0),
              devices.entries[0].value & 1);

    // A stopped controller: its station's on-line word goes to 0 with a later "NSGetData".
    EXPECT_EQ(plant.stopStation(1), 0);
    EXPECT_TRUE(MessagesUntil(frame, areas, [&] { return !online(1); }, 10s));
    EXPECT_TRUE(online(2));
}

} // namespace
