// PelmonB's shared memories: the areas it creates have their full sizes (so that the writer's and
// the other stations' views of 50000 bytes of "NSShareMapping" open later), its own views are the
// smaller ones, a status area made elsewhere with 5000 bytes maps, an area too small to view is
// left out of the scan, and "GraphName" takes a GBK text of at most 99 bytes and its terminator.
#include "station/pelmonb/core/live_value_scan.h"
#include "station/pelmonb/core/pelmon_areas.h"
#include "station/pelmonb/core/tests/pelmonb_fixture.h"

#include "platform/ipc/testing/scratch_session.h"
#include "platform/text/text.h"
#include "protocol/network_state_area.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dcs;
using namespace dcs::station;
using namespace dcs::station::pelmonb;
using namespace dcs::station::pelmonb::test;

namespace {

struct Areas : ::testing::Test {
    ipctest::ScratchSession session;
    LineLog log;
    ~Areas() override
    {
        for (const char* name : protocol::kPointAreaNames)
            SharedMemory::remove(name);
        for (const char* name : protocol::kBlockAreaNames)
            SharedMemory::remove(name);
        SharedMemory::remove(protocol::kNetworkStateAreaName);
        SharedMemory::remove(kGraphNameArea);
    }
};

TEST_F(Areas, CreatedWholeViewedInPart)
{
    PelmonAreas areas;
    areas.Open(log);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(areas.views.failed(), 0u);
    EXPECT_EQ(areas.views.NetworkState().size(), 5000u);
    EXPECT_EQ(areas.views.BlockArea(0).size(), 50000u);
    EXPECT_EQ(areas.views.BlockArea(1).size(), 50000u);
    EXPECT_EQ(areas.views.PointArea(8).size(), 200000u);
    // Later openers of the full sizes.
    EXPECT_NO_THROW(SharedMemory::open(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize,
                                       SharedMemory::Access::ReadOnly));
    EXPECT_NO_THROW(SharedMemory::open("StepName", 200000, SharedMemory::Access::ReadOnly));
    EXPECT_TRUE(areas.graphName.isOpen());
    EXPECT_EQ(areas.graphName.size(), kGraphNameSize);
}

TEST_F(Areas, SmallAreasMadeElsewhere)
{
    SharedMemory status = SharedMemory::createOrOpen(protocol::kNetworkStateAreaName, 5000);
    SharedMemory step = SharedMemory::createOrOpen("StepName", 100);
    PelmonAreas areas;
    areas.Open(log);
    EXPECT_TRUE(areas.views.NetworkStateMapped()) << "5000 bytes are all PelmonB views";
    EXPECT_FALSE(areas.views.BlockAreaMapped(1));

    const RefreshViews views = ScanViews(areas.views);
    EXPECT_TRUE(views.blockAreas[1].empty()) << "the scan leaves the step table alone";
    EXPECT_EQ(views.blockAreas[0].size(), 50000u);
    auto station = std::make_unique<PelmonStation>();
    station->state.tables.blockTables[1].count = 3;
    ScanOnce(views, *station);
    EXPECT_EQ(station->state.tables.blockTables[1].count, 3);
}

TEST_F(Areas, GraphName)
{
    PelmonAreas areas;
    areas.Open(log);
    SharedMemory reader = SharedMemory::open(kGraphNameArea, kGraphNameSize, SharedMemory::Access::ReadOnly);
    const auto text = [&] { return std::string(reinterpret_cast<const char*>(reader.data())); };

    ASSERT_TRUE(areas.WriteGraphName("报警确认"));
    EXPECT_EQ(text(), "\xB1\xA8\xBE\xAF\xC8\xB7\xC8\xCF") << "GBK, terminated";

    std::string fifty;
    for (int i = 0; i < 50; ++i)
        fifty += "画";
    ASSERT_TRUE(areas.WriteGraphName(fifty));
    EXPECT_EQ(text().size(), 98u) << "49 whole characters: the 50th would take bytes 99 and 100";
    EXPECT_EQ(reader.data()[98], 0);
    ASSERT_TRUE(areas.WriteGraphName(std::string(120, 'x') + ".grap"));
    EXPECT_EQ(text(), std::string(99, 'x'));
    ASSERT_TRUE(areas.WriteGraphName("a.grap"));
    EXPECT_EQ(text(), "a.grap") << "nothing of the longer name before it is left";

    PelmonAreas closed;
    EXPECT_FALSE(closed.WriteGraphName("a.grap"));
}

} // namespace
