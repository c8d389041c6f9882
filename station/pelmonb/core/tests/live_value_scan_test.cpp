// PelmonB's scan over hand-built area images: the alarm rules of every kind in one table (texts,
// bad and forced flags, acknowledged, quality and not-forced flags), the entry's fields, quality by
// number and values by position, inhibited points, the 99-entry rule, block areas, and views that
// are empty or shorter than their lists.
#include "station/pelmonb/core/live_value_scan.h"
#include "station/pelmonb/core/pelmon_areas.h"
#include "station/pelmonb/core/tests/pelmonb_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace dcs;
using namespace dcs::station;
using namespace dcs::station::pelmonb;
using namespace dcs::station::pelmonb::test;

namespace {

// A station with `n` points of every kind numbered 1..n, loaded as the frame loads them.
std::unique_ptr<PelmonStation> StationWith(int n)
{
    auto s = std::make_unique<PelmonStation>();
    PointDatabase& db = s->state.database;
    for (int i = 1; i <= n; ++i) {
        AddPoint(db.listDataAI, i), AddPoint(db.listDataTC, i), AddPoint(db.listDataRT, i), AddPoint(db.listDataAO, i);
        AddPoint(db.listDataDI, i), AddPoint(db.listDataDO, i), AddPoint(db.listDataAM, i), AddPoint(db.listDataDM, i);
        AddPoint(db.listDataTM, i);
    }
    // The lists must be loaded before they are indexed, since the index stores positions in them.
    s->state.points.Load(db);
    s->IndexPoints();
    // The flag starts at 1 so that a 0 after a scan proves that an entry was raised. AO, DO and TM
    // are left out because they raise no alarms.
    for (auto k : {PointKind::AI, PointKind::TC, PointKind::RT, PointKind::DI, PointKind::AM, PointKind::DM})
        for (auto& p : s->state.points.Of(k))
            p.live.alarmAcknowledged = 1;
    return s;
}

// Any value but 0 and 1 would do, as those are the two that a scan writes.
constexpr std::int32_t kUnset = 7; // a quality flag that the scan did not write

TEST(PelmonScan, AlarmRulesOfEveryKind)
{
    // Each case gives the status words of two scans. For 0x47 the low byte differs from 0x40, bit
    // 0x04 sets the high-limit text and bits 0x01 and 0x02 then replace it with the bad text. For
    // 0x54 both 0x04 and 0x10 are set and the text of 0x10, tested later, stays. For 0x140 the low
    // byte is still 0x40, so there is no entry, although a forced bit has come.
    struct Case {
        const char* what;
        PointKind kind;
        std::int32_t before, after;
        int entries;
        std::string_view text;
        int bad, forced, notForced, acknowledged, quality;
    } cases[] = {
        {"AI high", PointKind::AI, 0x40, 0x44, 1, "上限越限", 0, 0, 1, 0, 1},
        {"AI bad and high", PointKind::AI, 0x40, 0x47, 1, "坏值", 1, 0, 1, 0, 0},
        {"AI change only above the low byte", PointKind::AI, 0x40, 0x140, 0, "", 0, 0, 1, 1, kUnset},
        {"AI alarm not enabled", PointKind::AI, 0x00, 0x04, 0, "", 0, 0, 1, 1, kUnset},
        {"AI back to normal", PointKind::AI, 0x44, 0x40, 1, "报警", 0, 0, 1, 0, 1},
        {"AI forced low: no forced text", PointKind::AI, 0x40, 0xC8, 1, "下限越限", 0, 1, 0, 0, 1},
        {"TC the later limit text wins", PointKind::TC, 0x40, 0x54, 1, "上上限越限", 0, 0, 1, 0, 1},
        {"RT low-low", PointKind::RT, 0x44, 0x68, 1, "下下限越限", 0, 0, 1, 0, 1},
        {"RT bad 0x02", PointKind::RT, 0x40, 0x42, 1, "坏值", 1, 0, 1, 0, 0},
        {"AM forced then high", PointKind::AM, 0x40 | 0x80, 0x44 | 0x80, 1, "上限越限", 0, 1, 0, 0, kUnset},
        {"AM forced", PointKind::AM, 0x40, 0x40 | 0x80, 1, "强制", 0, 1, 0, 0, kUnset},
        {"AM forced only above the low byte", PointKind::AM, 0x40, 0x40 | 0x100, 0, "", 0, 0, 1, 1, kUnset},
        {"AM bad keeps the quality", PointKind::AM, 0x40, 0x41, 1, "坏值", 1, 0, 1, 0, kUnset},
        {"DI alarm", PointKind::DI, 0x40, 0x44, 1, "报警", 0, 0, 1, 0, 1},
        {"DI bad", PointKind::DI, 0x40, 0x41, 1, "坏值", 1, 0, 1, 0, 0},
        {"DI 0x02 is no bad bit", PointKind::DI, 0x40, 0x42, 1, "报警", 0, 0, 1, 0, 1},
        {"DI forced: no forced text", PointKind::DI, 0x40, 0xC4, 1, "报警", 0, 1, 0, 0, 1},
        {"DM bad", PointKind::DM, 0x40, 0x41, 1, "坏值", 1, 0, 1, 0, 0},
        {"DM bad and forced", PointKind::DM, 0x40, 0x41 | 0x80, 1, "强制", 1, 1, 0, 0, 0},
        {"DM alarm", PointKind::DM, 0x40, 0x44, 1, "报警", 0, 0, 1, 0, 1},
        {"DM no change: quality 1", PointKind::DM, 0x41, 0x41, 0, "", 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // A new station for each case keeps the status and flags of one case out of the next.
        auto s = StationWith(1);
        AreaImages a(kBlockAreaView);
        a.record(c.kind, 0, 1, c.before, 1);
        // This scan only makes the starting status the point's previous status. It may raise an
        // alarm of its own, so the two flags are set again below before the scan that is tested.
        ScanOnce(a.views(), *s);
        PointLive& l = s->state.points.Of(c.kind)[0].live;
        l.alarmAcknowledged = 1;
        l.changeFlag = kUnset;
        // Value and time change along with the status, so the cases without an entry also show
        // that only the status counts.
        a.record(c.kind, 0, 1, c.after, 3, 1000);
        ScanOnce(a.views(), *s);

        const NewAlarmTable& t = s->state.newAlarms;
        // The assertion stops the test on a wrong count, before entry 0 is read. The table was
        // rebuilt by the second scan, so alarms of the first are not in the count.
        ASSERT_EQ(t.count, c.entries) << c.what;
        if (c.entries) {
            const AlarmEntry& e = t.entries[0];
            EXPECT_EQ(e.alarmText, c.text) << c.what;
            EXPECT_EQ(e.bad, c.bad) << c.what;
            EXPECT_EQ(e.forced, c.forced) << c.what;
            EXPECT_EQ(e.status, c.after) << c.what;
        }
        EXPECT_EQ(l.status, c.after) << c.what;
        EXPECT_EQ(l.newStatus, c.after) << c.what;
        EXPECT_EQ(l.previousStatus, c.after) << c.what;
        // Read this member as the not-forced flag, against its name: 0xC8 contains 0x80 and gives
        // 0, while 0x140 raises no entry and leaves the 1 set for the scan.
        EXPECT_EQ(l.forcedAlarmMarker, c.notForced) << c.what;
        EXPECT_EQ(l.alarmAcknowledged, c.acknowledged) << c.what;
        // changeFlag holds the quality: 1 good, 0 bad, and 7 where the scan did not write it.
        EXPECT_EQ(l.changeFlag, c.quality) << c.what;
    }
}

TEST(PelmonScan, EntryFieldsAndValues)
{
    auto s = StationWith(2);
    AreaImages a(kBlockAreaView);
    // The arguments are kind, position in the area, point number, status, value and time; position
    // 1 holds point 2 because the numbers start at 1.
    a.record(PointKind::AI, 1, 2, 0x44, 12.5f, 1700000000);
    a.record(PointKind::DM, 0, 1, 0x44, 1, 1700000001);
    a.record(PointKind::TM, 1, 2, 0, 86399);
    a.record(PointKind::AO, 0, 1, 0x40, 2.25);
    a.record(PointKind::DO, 1, 2, 0, 1);
    ScanOnce(a.views(), *s);
    const NewAlarmTable& t = s->state.newAlarms;
    // AO changed to 0x40 as well but raises nothing, so only AI and DM count. Their order in the
    // table is the order in which the areas are read, not that of their times.
    ASSERT_EQ(t.count, 2);
    const AlarmEntry& ai = t.entries[0];
    EXPECT_EQ(ai.digital, 0);
    EXPECT_EQ(ai.pointNumber, 2);
    EXPECT_EQ(ai.pointKind, 0);
    // 12.5 has an exact float form, so the exact comparison holds after widening to double.
    EXPECT_EQ(ai.analogValue, 12.5);
    EXPECT_EQ(ai.alarmTime, 1700000000);
    const AlarmEntry& dm = t.entries[1];
    EXPECT_EQ(dm.digital, 1);
    EXPECT_EQ(dm.pointKind, 7);
    EXPECT_EQ(dm.digitalValue, 1.0);
    EXPECT_EQ(dm.alarmTime, 1700000001);
    const StationPoints& p = s->state.points;
    EXPECT_EQ(p.Of(PointKind::AI)[1].live.alarmTime, 1700000000);
    EXPECT_EQ(p.Of(PointKind::DM)[0].live.state, 1);
    EXPECT_EQ(p.Of(PointKind::TM)[1].live.state, 86399);
    EXPECT_EQ(p.Of(PointKind::AO)[0].live.value, 2.25);
    EXPECT_EQ(p.Of(PointKind::AO)[0].live.status, 0x40);
    EXPECT_EQ(p.Of(PointKind::DO)[1].live.state, 1);

    // The next scan rebuilds the table: nothing changed, nothing raised.
    ScanOnce(a.views(), *s);
    // t refers to the table inside the station, so it shows the rebuilt one. The first scan stored
    // 0x44 as the previous status, and equal low bytes raise nothing.
    EXPECT_EQ(t.count, 0);
}

TEST(PelmonScan, QualityByNumberValuesByPosition)
{
    auto s = StationWith(3);
    AreaImages a(kBlockAreaView);
    // DO: record 0 carries point 3's number with the bad bit, record 2 point 1's without it.
    a.record(PointKind::DO, 0, 3, 0x01, 1);
    a.record(PointKind::DO, 1, 2, 0x01, 0);
    a.record(PointKind::DO, 2, 1, 0x00, 1);
    // AO: two points numbered 5 in the list: the quality goes to the first.
    s->state.points.Of(PointKind::AO)[1].pointNumber = 5;
    s->state.points.Of(PointKind::AO)[2].pointNumber = 5;
    // The numbers were changed in the loaded lists, so without a rebuild the index would still
    // know them as 2 and 3 and find no point 5.
    s->IndexPoints();
    s->state.points.Of(PointKind::AO)[2].live.changeFlag = kUnset;
    // The record's position, 2, also holds number 5, yet the quality must go to position 1, the
    // first point of that number. The marker 7 at position 2 shows that it was not touched.
    a.record(PointKind::AO, 2, 5, 0x00, 4);
    ScanOnce(a.views(), *s);

    const auto dout = s->state.points.Of(PointKind::DO);
    EXPECT_EQ(dout[2].live.changeFlag, 0) << "point 3 bad by its record's number";
    EXPECT_EQ(dout[1].live.changeFlag, 0) << "DO quality follows bit 0x01";
    EXPECT_EQ(dout[0].live.changeFlag, 1);
    // State and status come from record 0 by position, while the quality 1 comes from record 2,
    // which carries number 1. So this point shows status 0x01 and good quality together.
    EXPECT_EQ(dout[0].live.state, 1) << "the value of record 0";
    EXPECT_EQ(dout[0].live.status, 0x01);
    const auto ao = s->state.points.Of(PointKind::AO);
    EXPECT_EQ(ao[1].live.changeFlag, 1);
    EXPECT_EQ(ao[2].live.changeFlag, kUnset);
    EXPECT_EQ(ao[2].live.value, 4.0);
}

TEST(PelmonScan, InhibitedPointsRefreshAndRaiseNothing)
{
    auto s = StationWith(2);
    // Each of the three kinds keeps its inhibit in a different member. They are set after the
    // points were loaded, so the scan has to see the record's present value and not one taken at
    // loading.
    s->state.database.listDataDI.GetAt(0)->m_word12 = 1;
    s->state.database.listDataAM.GetAt(0)->m_word6 = 1;
    s->state.database.listDataDM.GetAt(0)->m_word8 = 1;
    AreaImages a(kBlockAreaView);
    for (PointKind k : {PointKind::DI, PointKind::AM, PointKind::DM})
        a.record(k, 0, 1, 0x44, 1, 99);
    // DI 2 gets the same status without an inhibit, which proves that 0x44 would have raised an
    // alarm for the others.
    a.record(PointKind::DI, 1, 2, 0x44, 1, 99);
    ScanOnce(a.views(), *s);
    ASSERT_EQ(s->state.newAlarms.count, 1) << "only DI 2, which is not inhibited";
    EXPECT_EQ(s->state.newAlarms.entries[0].pointNumber, 2);
    const PointLive& di = s->state.points.Of(PointKind::DI)[0].live;
    EXPECT_EQ(di.state, 1);
    EXPECT_EQ(di.status, 0x44);
    EXPECT_EQ(di.alarmTime, 99);
    // Time and status were refreshed, but the flag is cleared only together with an entry, so it
    // keeps its 1.
    EXPECT_EQ(di.alarmAcknowledged, 1);
    EXPECT_EQ(s->state.points.Of(PointKind::AM)[0].live.value, 1.0);
    // Kind code 4 is DI, counted from 0 in the order of the areas.
    EXPECT_EQ(GetAlarmInhibit(*s, 4, 1), 1);
    EXPECT_EQ(GetAlarmInhibit(*s, 4, 2), 0);
    EXPECT_EQ(GetAlarmInhibit(*s, 4, 9), 0) << "no such point";
    EXPECT_EQ(GetAlarmInhibit(*s, 0, 1), 0) << "asked only for DI, AM and DM";
}

TEST(PelmonScan, NinetyNineAlarmsCounted)
{
    auto s = StationWith(120);
    AreaImages a(kBlockAreaView);
    for (std::size_t i = 0; i < 120; ++i)
        a.record(PointKind::AI, i, static_cast<std::int32_t>(i + 1), 0x44);
    ScanOnce(a.views(), *s);
    const NewAlarmTable& t = s->state.newAlarms;
    // Alarms 1 to 99 fill entries 0 to 98. Alarms 100 to 120 are all written to entry 99, which
    // the count leaves out, so point 120 is what remains there. The table therefore needs 100
    // entries for a count of 99.
    EXPECT_EQ(t.count, 99);
    EXPECT_EQ(t.entries[98].pointNumber, 99);
    EXPECT_EQ(t.entries[99].pointNumber, 120) << "later alarms overwrite entry 99, never beyond";
    // The points whose entries were overwritten have their flag cleared too; clearing does not
    // depend on a counted entry.
    for (const auto& p : s->state.points.Of(PointKind::AI))
        EXPECT_EQ(p.live.alarmAcknowledged, 0);
}

TEST(PelmonScan, BlockAreas)
{
    auto s = StationWith(1);
    BlockValueTable& device = s->state.tables.blockTables[0];
    BlockValueTable& step = s->state.tables.blockTables[1];
    AreaImages a(kBlockAreaView);
    a.blockCount(0, 3);
    for (std::size_t i = 0; i < 3; ++i)
        a.blockValue(0, i, static_cast<std::int32_t>(0x10 + i));
    // The view of 50000 bytes has room for (50000 - 2) / 12 = 4166 records, so here it is the
    // limit of 1000 that cuts the count, not the view.
    a.blockCount(1, 32767);
    // Entry 999 is the last that may be copied and entry 1000 the first that may not; the
    // different values tell them apart.
    a.blockValue(1, 999, 5);
    a.blockValue(1, 1000, 6);
    // A negative count must become 0. Taken as an unsigned length it would be huge.
    a.blockCount(2, -5);
    // Preset so that a table which was cleared or refreshed from an empty view would be noticed.
    s->state.tables.blockTables[3].count = 2;
    s->state.tables.blockTables[3].entries[1].value = 77;
    RefreshViews v = a.views();
    v.blockAreas[3] = {};
    ScanOnce(v, *s);
    EXPECT_EQ(device.count, 3);
    EXPECT_EQ(device.entries[2].value, 0x12);
    EXPECT_EQ(step.count, 1000) << "the table's 1000 entries";
    EXPECT_EQ(step.entries[999].value, 5);
    EXPECT_EQ(step.entries[1000].value, 0);
    EXPECT_EQ(s->state.tables.blockTables[2].count, 0);
    EXPECT_EQ(s->state.tables.blockTables[3].count, 2) << "an unmapped area leaves its table as it was";
    EXPECT_EQ(s->state.tables.blockTables[3].entries[1].value, 77);

    // A view that holds fewer records than its count.
    Bytes small(2 + 12 * 2, 0);
    // The count claims 500 records, but the 26 bytes hold a 2-byte count and (26 - 2) / 12 = 2
    // records, so the scan has to stop at 2.
    storeLE<std::int16_t>(small.data(), 500);
    // Byte 22 is the value of the second record: 2 for the count, 12 for the first record and 8
    // for the value's place within a record.
    storeLE<std::int32_t>(small.data() + 2 + 12 + 8, 9);
    v.blockAreas[0] = small;
    ScanOnce(v, *s);
    EXPECT_EQ(device.count, 2);
    EXPECT_EQ(device.entries[1].value, 9);
}

TEST(PelmonScan, ViewsEmptyOrShorterThanTheirLists)
{
    auto s = StationWith(5);
    // The images hold 10 for each AI point, so a point that still shows -1 was not reached by the
    // scan.
    for (auto& p : s->state.points.Of(PointKind::AI))
        p.live.value = -1;
    s->state.points.Of(PointKind::TC)[0].live.value = -2;
    AreaImages a(kBlockAreaView);
    for (std::size_t i = 0; i < 5; ++i)
        a.record(PointKind::AI, i, static_cast<std::int32_t>(i + 1), 0, 10);
    RefreshViews v = a.views();
    // 2 + 16 * 3 = 50 bytes hold the count and three AI records. Points at positions 0 to 2 are
    // refreshed, and those at 3 and 4 lie beyond the view.
    Bytes shortArea(a.points[0].begin(), a.points[0].begin() + 2 + 16 * 3);
    v.pointAreas[0] = shortArea;
    v.pointAreas[1] = {};
    ScanOnce(v, *s);
    const auto ai = s->state.points.Of(PointKind::AI);
    EXPECT_EQ(ai[2].live.value, 10.0);
    EXPECT_EQ(ai[3].live.value, -1.0) << "beyond the view: kept";
    EXPECT_EQ(s->state.points.Of(PointKind::TC)[0].live.value, -2.0) << "an unmapped area is skipped";
}

TEST(PointNumberIndex, FindsWhatAWalkFromTheHeadFinds)
{
    auto s = StationWith(0);
    PointDatabase& db = s->state.database;
    // The fixed seed gives the same list in each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The numbers run from -20 to 279. With 400 points over 300 possible numbers some must repeat,
    // which is what makes the first position matter.
    for (int i = 0; i < 400; ++i)
        AddPoint(db.listDataAM, static_cast<std::int32_t>(random() % 300) - 20);
    s->state.points.Load(db);
    s->IndexPoints();
    const auto list = s->state.points.Of(PointKind::AM);
    // The range goes past both ends of the numbers in use, so look-ups that must find nothing are
    // covered as well.
    for (std::int32_t n = -30; n < 300; ++n) {
        std::optional<std::size_t> walk;
        // The walk stops at the first match. The test is whether walk holds a value, so a match at
        // position 0 counts as found.
        for (std::size_t i = 0; i < list.size() && !walk; ++i)
            if (list[i].pointNumber == n)
                walk = i;
        EXPECT_EQ(s->index.Find(PointKind::AM, n), walk) << n;
        // The hints are the first position, the last one and one far past the end. For nearly all
        // numbers they are wrong, and a wrong hint may cost a search but must not change the
        // answer.
        for (std::size_t hint : {std::size_t{0}, std::size_t{399}, std::size_t{5000}})
            EXPECT_EQ(s->index.Find(PointKind::AM, n, hint), walk) << n << " hint " << hint;
    }
}

} // namespace
