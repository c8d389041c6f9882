// The display refresh from hand-built areas: the new-alarm test's edges and texts, the forced
// flags, the change flags of AO and DO, the 99-entry rule, link states, block values, views
// shorter than their lists or with counts beyond them, and which values came from the points' own
// records.
#include "station/core/display_refresh.h"
#include "station/core/testing/area_images.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace dcs;
using namespace dcs::station;

namespace {

// A state with `n` points of each kind numbered 1..n.
StationState PlainState(int n)
{
    StationState s;
    PointDatabase db;
    for (int i = 1; i <= n; ++i) {
        auto add = [i](auto& list) {
            using T = typename std::remove_reference_t<decltype(list)>::value_type::element_type;
            auto p = std::make_shared<T>();
            p->m_pointNumber = i;
            list.AddTail(p);
        };
        add(db.listDataAI), add(db.listDataTC), add(db.listDataRT), add(db.listDataAO), add(db.listDataDI);
        add(db.listDataDO), add(db.listDataAM), add(db.listDataDM), add(db.listDataTM);
    }
    s.points.Load(db);
    for (auto k : {PointKind::AI, PointKind::TC, PointKind::RT, PointKind::DI, PointKind::AM, PointKind::DM})
        for (auto& p : s.points.Of(k))
            p.live.alarmAcknowledged = 1;
    return s;
}

using Areas = test::AreaImages;

TEST(DisplayRefresh, NewAlarmsOnChangesOnly)
{
    StationState s = PlainState(1);
    Areas a;
    const StationPoint& ai = s.points.Of(PointKind::AI)[0];
    struct Step {
        std::int32_t status;
        int entries;
        std::string_view text;
    } steps[] = {{0x40, 1, kAlarmText}, {0x44, 1, kHighText}, {0x44, 0, {}}, {0x40, 1, kAlarmText}};
    for (const Step& step : steps) {
        a.record(PointKind::AI, 0, 1, step.status, 12.5f, 1700000000);
        RefreshLiveValues(s, a.views(), 5);
        ASSERT_EQ(s.newAlarms.count, step.entries) << step.status;
        if (step.entries) {
            const AlarmEntry& e = s.newAlarms.entries[0];
            EXPECT_EQ(e.alarmText, step.text);
            EXPECT_EQ(e.pointNumber, 1);
            EXPECT_EQ(e.status, step.status);
            EXPECT_EQ(e.analogValue, 12.5);
            EXPECT_EQ(e.alarmTime, 1700000000);
            EXPECT_EQ(e.digital, 0);
            EXPECT_EQ(e.forced, 0);
            EXPECT_EQ(ai.live.alarmAcknowledged, 0);
            EXPECT_EQ(ai.live.changeFlag, 1);
        }
    }
    EXPECT_EQ(ai.live.value, 12.5);
    EXPECT_EQ(s.refreshTime, 5);

    // A bad previous status gives no entry when the point becomes good and in alarm.
    StationState t = PlainState(1);
    Areas b;
    b.record(PointKind::TC, 0, 1, 0x01, 1.0f);
    RefreshLiveValues(t, b.views(), 0);
    b.record(PointKind::TC, 0, 1, 0x44, 1.0f);
    RefreshLiveValues(t, b.views(), 0);
    EXPECT_EQ(t.newAlarms.count, 0);
    b.record(PointKind::TC, 0, 1, 0x48, 1.0f);
    RefreshLiveValues(t, b.views(), 0);
    ASSERT_EQ(t.newAlarms.count, 1);
    EXPECT_EQ(t.newAlarms.entries[0].alarmText, kLowText);
    EXPECT_EQ(t.newAlarms.entries[0].pointKind, 1);
}

TEST(DisplayRefresh, ForcedAlarmsTextsAndFlags)
{
    StationState s = PlainState(1);
    Areas a;
    a.record(PointKind::AM, 0, 1, 0x44 | 0x80, 3.0f);
    a.record(PointKind::DM, 0, 1, 0x40 | 0x100, 1);
    a.record(PointKind::AO, 0, 1, 0x00, 4.0f);
    a.record(PointKind::DO, 0, 1, 0x01, 1);
    a.record(PointKind::DI, 0, 1, 0x7C, 1, 77); // high bits do not count as texts for DI
    RefreshLiveValues(s, a.views(), 0);
    ASSERT_EQ(s.newAlarms.count, 3);
    const AlarmEntry& di = s.newAlarms.entries[0];
    EXPECT_EQ(di.alarmText, kAlarmText);
    EXPECT_EQ(di.digital, 1);
    EXPECT_EQ(di.digitalValue, 1.0);
    EXPECT_EQ(di.alarmTime, 77);
    const AlarmEntry& am = s.newAlarms.entries[1];
    EXPECT_EQ(am.alarmText, kHighText);
    EXPECT_EQ(am.forced, 1);
    EXPECT_EQ(am.pointKind, 6);
    const AlarmEntry& dm = s.newAlarms.entries[2];
    EXPECT_EQ(dm.alarmText, kForcedText);
    EXPECT_EQ(dm.forced, 1);
    EXPECT_EQ(s.points.Of(PointKind::AM)[0].live.forcedAlarmMarker, 0);
    EXPECT_EQ(s.points.Of(PointKind::DI)[0].live.forcedAlarmMarker, 1);
    EXPECT_EQ(s.points.Of(PointKind::AO)[0].live.changeFlag, 1) << "AO 0x00 sets the change flag";
    EXPECT_EQ(s.points.Of(PointKind::DO)[0].live.changeFlag, 0) << "DO 0x01 clears it";
    EXPECT_EQ(s.points.Of(PointKind::DO)[0].live.state, 1);
    EXPECT_EQ(s.points.Of(PointKind::DM)[0].live.changeFlag, 1);

    // A change of the forced bit 0x100 alone is no new alarm (0x80 lies in the low eight bits).
    a.record(PointKind::DM, 0, 1, 0x40, 1);
    RefreshLiveValues(s, a.views(), 0);
    EXPECT_EQ(s.newAlarms.count, 0);
}

TEST(DisplayRefresh, NinetyNineEntriesThenTheLastOverwritesTheHundredth)
{
    StationState s = PlainState(120);
    Areas a;
    for (int i = 0; i < 120; ++i)
        a.record(PointKind::AI, static_cast<std::size_t>(i), i + 1, 0x40, 0.0f);
    RefreshLiveValues(s, a.views(), 0);
    EXPECT_EQ(s.newAlarms.count, 99);
    for (int i = 0; i < 99; ++i)
        EXPECT_EQ(s.newAlarms.entries[static_cast<std::size_t>(i)].pointNumber, i + 1);
    EXPECT_EQ(s.newAlarms.entries[99].pointNumber, 120);
}

TEST(DisplayRefresh, LinkStatesAndBlockValues)
{
    StationState s = PlainState(0);
    s.tables.stationNumbers = {1, 2};
    s.tables.statusRecords[1].online = 1;
    s.tables.linkStates[2] = kLinkOnline;
    Areas a;
    s.tables.blockTables[0].count = 2;
    s.tables.blockTables[0].entries[0] = {1, 7, 0, 0};
    s.tables.blockTables[0].entries[1] = {2, 7, 0, 0};
    storeLE<std::int16_t>(a.blocks[0].data(), 2);
    storeLE<std::int32_t>(a.blocks[0].data() + 2 + 8, 0x5);
    storeLE<std::int32_t>(a.blocks[0].data() + 2 + 12 + 8, 0x2);
    RefreshLiveValues(s, a.views(), 0);
    EXPECT_EQ(s.tables.linkStates[1], kLinkOnline);
    EXPECT_EQ(s.tables.linkStates[2], kLinkOffline);
    EXPECT_EQ(s.tables.GetBlockBit(1, 0, 7, 0), 1);
    EXPECT_EQ(s.tables.GetBlockBit(1, 0, 7, 1), 0);
    EXPECT_EQ(s.tables.GetBlockBit(2, 0, 7, 1), 1) << "the same block number on another station";
    EXPECT_EQ(s.tables.GetBlockBit(3, 0, 7, 0), 0) << "not indexed";

    // A smaller count hides the later slots; an empty area leaves the values as they were.
    storeLE<std::int16_t>(a.blocks[0].data(), 1);
    RefreshLiveValues(s, a.views(), 0);
    EXPECT_EQ(s.tables.blockTables[0].count, 1);
    EXPECT_EQ(s.tables.GetBlockBit(2, 0, 7, 1), 0);
    storeLE<std::int16_t>(a.blocks[0].data(), 0);
    RefreshLiveValues(s, a.views(), 0);
    EXPECT_EQ(s.tables.blockTables[0].entries[0].value, 0x5);
}

TEST(DisplayRefresh, NothingIsReadBeyondAViewOrTheTables)
{
    // An AI area that holds two records for a list of three: the third keeps its members.
    StationState s = PlainState(3);
    Areas a;
    Bytes shortArea(2 + 2 * 16 + 5, 0);
    a.record(PointKind::AI, 0, 1, 0, 1.0f);
    a.record(PointKind::AI, 1, 2, 0, 2.0f);
    a.record(PointKind::AI, 2, 3, 0, 3.0f);
    std::memcpy(shortArea.data(), a.points[0].data(), shortArea.size());
    s.points.Of(PointKind::AI)[2].live.value = -9;
    RefreshViews v = a.views();
    v.pointAreas[0] = shortArea;
    // A block count of 32767 over a 50000-byte area and over an area of three records.
    storeLE<std::int16_t>(a.blocks[0].data(), 32767);
    Bytes threeBlocks(2 + 3 * 12, 0);
    storeLE<std::int16_t>(threeBlocks.data(), 32767);
    v.blockAreas[0] = a.blocks[0];
    v.blockAreas[1] = threeBlocks;
    v.blockAreas[2] = ByteView(); // a view that was never had
    RefreshLiveValues(s, v, 0);
    EXPECT_EQ(s.points.Of(PointKind::AI)[1].live.value, 2.0);
    EXPECT_EQ(s.points.Of(PointKind::AI)[2].live.value, -9);
    EXPECT_EQ(s.tables.blockTables[0].count, 4166);
    EXPECT_EQ(s.tables.blockTables[1].count, 3);
    EXPECT_EQ(s.tables.blockTables[2].count, 0);
}

// A value is live only where the point's own record (its number) was read: not from a record
// not yet written, an area that reads as zeros, or beyond the view.
TEST(DisplayRefresh, OnlyAPointsOwnRecordGivesALiveValue)
{
    StationState s = PlainState(3);
    Areas a;
    a.record(PointKind::AO, 0, 1, 0, 37.5f);
    a.record(PointKind::AO, 2, 3, 0, 2.0f);
    Bytes twoRecords(2 + 2 * 12, 0);
    std::memcpy(twoRecords.data(), a.points[3].data(), twoRecords.size());
    RefreshViews v = a.views();
    v.pointAreas[3] = twoRecords;
    RefreshLiveValues(s, v, 0);
    const auto ao = s.points.Of(PointKind::AO);
    EXPECT_TRUE(ao[0].live.fromArea);
    EXPECT_EQ(ao[0].live.value, 37.5);
    EXPECT_FALSE(ao[1].live.fromArea) << "its record was never written";
    EXPECT_FALSE(ao[2].live.fromArea) << "its record lies beyond the view";

    const Bytes zeros(2 + 3 * 12, 0); // an area that reads as zeros
    v.pointAreas[3] = zeros;
    RefreshLiveValues(s, v, 0);
    EXPECT_FALSE(s.points.Of(PointKind::AO)[0].live.fromArea);
}

} // namespace
