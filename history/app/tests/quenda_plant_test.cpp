// Quenda end to end on the sample plant: both controller processes, the live-value writer and
// Quenda with definitions of two AI points. The hour's normal file holds the controllers' values
// of those points, and a value forced through a controller's command port is recorded at its tick.
#include "history/files/history_source.h"
#include "history/files/normal_file.h"
#include "history/testing/free_history_ports.h"
#include "history/testing/history_builders.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/registry/registry.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace dcs;
using namespace dcs::history;
using namespace std::chrono_literals;

namespace {

// LAB10CP001 (station 1) and HFE10CP001 (station 2).
constexpr std::int32_t kStation1Point = 1;
constexpr std::int32_t kStation2Point = 4;

struct Recorded {
    std::int32_t blockTime = 0;
    float value = 0;
};

// The records of an AI point in the analog normal files of this hour and the one before, in order.
std::vector<Recorded> recordsOf(const HistoryFolders& folders, std::int32_t point)
{
    const auto now = static_cast<std::int32_t>(std::time(nullptr));
    std::vector<Recorded> out;
    for (const std::int32_t t : {now - 3600, now}) {
        const HistorySource source = HistorySource::openFile(folders.file(HistoryFileFamily::NormalAnalog, t));
        if (source.status() != SourceStatus::Opened)
            continue;
        NormalFileWalker walker(source, NormalFileKind::Analog);
        NormalBlock block;
        while (walker.next(block))
            for (std::size_t i = 0; i < block.recordCount; ++i)
                if (block.record(i).kind == HistoryPointKind::AI && block.record(i).pointNumber == point)
                    out.push_back({block.time, block.record(i).value});
    }
    return out;
}

} // namespace

TEST(QuendaOnThePlant, RecordsTheControllersValuesAndAForcedValueAtItsTick)
{
    ipctest::ScratchSession session; // before the plant: its prefix and registry are the plant's
    sampletest::SamplePlantProcesses plant;
    const std::string missing = plant.missingPrograms({"live_value_writer", "Quenda"});
    if (!missing.empty())
        GTEST_SKIP() << "not built: " << missing;
    ASSERT_TRUE(plant.writeProject());
    history::testing::DefinitionsBuilder()
        .normal("LAB10CP001", HistoryPointKind::AI, 0.0)
        .normal("HFE10CP001", HistoryPointKind::AI, 0.0)
        .write(plant.home());
    ipctest::LauncherEndpoint launcher("Ignivo");
    const auto key = registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram));
    ASSERT_TRUE(key && key->set("bIgnivoRun", std::string("Y")));
    ::setenv("DCS_HISTORY_PORT_OFFSET", std::to_string(history::testing::freeHistoryPortOffset()).c_str(), 1);

    for (int n : {1, 2})
        plant.startStation(n);
    plant.startProgram("live_value_writer");
    plant.startProgram("Quenda", {"--headless"});
    const HistoryFolders folders(plant.home());

    // Both points are in the hour's file with the values the controllers publish (0 before any input).
    ASSERT_TRUE(ipctest::waitFor([&] { return !recordsOf(folders, kStation1Point).empty() &&
                                              !recordsOf(folders, kStation2Point).empty(); }, 30s));
    EXPECT_EQ(recordsOf(folders, kStation1Point).back().value, 0.0f);
    EXPECT_EQ(recordsOf(folders, kStation2Point).back().value, 0.0f);

    // Forced through station 1's command port: recorded at the tick that reads it. The records of 0
    // above come from the memories before any controller speaks, so its command port may not
    // listen yet: the force is sent again until it is taken.
    std::int32_t sent = 0;
    ASSERT_TRUE(ipctest::waitFor([&sent] {
        sent = static_cast<std::int32_t>(std::time(nullptr));
        return sampletest::forceAnalogInput(1, kStation1Point, 33.5);
    }, 30s));
    ASSERT_TRUE(ipctest::waitFor([&] { return recordsOf(folders, kStation1Point).back().value == 33.5f; }, 30s));
    const Recorded r = recordsOf(folders, kStation1Point).back();
    EXPECT_GE(r.blockTime, sent);
    EXPECT_LE(r.blockTime, sent + 10); // the writer's and the recorder's ticks, on a busy machine
    EXPECT_EQ(recordsOf(folders, kStation2Point).back().value, 0.0f);
    ::unsetenv("DCS_HISTORY_PORT_OFFSET");
}
