// Hour and day statistics: samples on the tick, blocks on the change of hour and day, against
// values worked out by hand and bytes composed by hand.
#include "history/recorder/tests/recorder_station.h"

#include "history/files/history_lookup.h"
#include "history/files/statistics_file.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::history;
namespace ht = dcs::history::testing;

// Feeds a recorder chosen live values and checks the hour and day statistics blocks it writes.
// Each test sets a point's value, samples it with Tick, then calls CheckStatistics with a moment
// in a later hour or day, which closes the period and writes its block. The expected numbers are
// small enough to work out by hand, and two of the tests compare the whole file byte for byte. The
// fixture fixes the time zone, so the hours and midnights in the tests do not depend on the
// machine.
class RecorderStatistics : public ::testing::Test {
protected:
    // Must stay declared above `nine`: members are initialised in this order, and `nine` is
    // computed as a local time under this zone.
    ht::ScopedTimeZone utc{"UTC0"};
    const std::int32_t nine = ht::localTime(2026, 3, 5, 9, 0, 0);
};

namespace {

// The blocks of a statistics file.
std::vector<StatisticsBlock> blocksOf(const HistorySource& source)
{
    std::vector<StatisticsBlock> blocks;
    StatisticsFileWalker w(source);
    StatisticsBlock b;
    while (w.next(b))
        blocks.push_back(b);
    // A walk that stops early would still hand back the blocks read so far, so the way it ended is
    // checked as well.
    EXPECT_EQ(w.result().end, WalkEnd::Complete);
    return blocks;
}

} // namespace

TEST_F(RecorderStatistics, AnHourOfConstantTwo)
{
    ht::RecorderStation s;
    s.point(StationListKind::AI, 8, "A");
    s.defs.hour("A", HistoryPointKind::AI, StatisticCode::Average)
        .hour("A", HistoryPointKind::AI, StatisticCode::Sum)
        .hour("A", HistoryPointKind::AI, StatisticCode::Current);
    Recorder& r = s.start(nine);
    s.set(LivePointKind::AI, 0, 8, 0, 2.0f);
    // 7200 ticks at two a second make 3600 seconds: tick / 2 gives each second twice, and the last
    // tick falls on 09:59:59.
    for (int tick = 0; tick < 7200; ++tick) {
        r.Tick(nine + tick / 2);
        // Checked once a minute (120 ticks) while the hour lasts; none of these checks may write a
        // block, which the count of one below confirms.
        if (tick % 120 == 0)
            r.CheckStatistics(nine + tick / 2);
    }
    // The first check in hour 10 writes the block for the samples of hour 9, and the block carries
    // the moment of this check, not 10:00:00.
    const std::int32_t written = ht::localTime(2026, 3, 5, 10, 0, 40);
    r.CheckStatistics(written);

    const Bytes file = s.file(HistoryFileFamily::Hour, written);
    const HistorySource source = HistorySource::fromBytes(file);
    const auto blocks = blocksOf(source);
    ASSERT_EQ(blocks.size(), 1u) << "one block, at the change of hour";
    EXPECT_EQ(blocks[0].time, written);
    const StatisticsSection& ai = blocks[0].section(HistoryPointKind::AI);
    ASSERT_EQ(ai.count, 3);
    // A record is 6 bytes, a 2-byte point number and a 4-byte float, so the three values start at
    // bytes 2, 8 and 14.
    EXPECT_EQ(loadLE<float>(ai.records.data() + 2), 2.0f);      // "平均值"
    // The sum adds every sample, not every second: 2.0 x 7200 ticks = 14400.
    EXPECT_EQ(loadLE<float>(ai.records.data() + 8), 14400.0f);  // "累计值"
    EXPECT_EQ(loadLE<float>(ai.records.data() + 14), 2.0f);     // "当时值"
    for (const HistoryPointKind kind : kStatisticsSectionOrder) {
        if (kind != HistoryPointKind::AI) {
            EXPECT_EQ(blocks[0].section(kind).count, 0) << "a kind without definitions";
        }
    }

    // The history files' reader finds the block written at 10:00:40 for hour 10.
    const HistoryValue v = LookupHistoryValue(s.folders(), ht::localTime(2026, 3, 5, 10, 0, 0),
                                              HistoryValueSource::HourFile, HistoryPointKind::AI, 8);
    ASSERT_TRUE(v.found());
    EXPECT_EQ(v.value, 2.0f);
    EXPECT_TRUE(s.file(HistoryFileFamily::Day, written).empty()) << "the day has not changed";
}

// The first samples are all negative, so a maximum that started from 0 would give 0 instead of -1;
// the later ones are all positive, so a minimum that started from 0 would give 0 instead of 4.
TEST_F(RecorderStatistics, MaximumAndMinimumStartFromTheFirstSampleOfEachPeriod)
{
    ht::RecorderStation s;
    s.point(StationListKind::TC, 9, "T");
    s.defs.hour("T", HistoryPointKind::TC, StatisticCode::Maximum)
        .hour("T", HistoryPointKind::TC, StatisticCode::Minimum)
        .day("T", HistoryPointKind::TC, StatisticCode::Maximum);
    const std::int32_t late = ht::localTime(2026, 3, 5, 23, 59, 50);
    Recorder& r = s.start(late);
    std::int32_t now = late;
    for (const float v : {-3.0f, -1.0f, -2.0f}) {
        s.set(LivePointKind::TC, 0, 9, 0, v);
        r.Tick(now++);
    }
    // This check crosses both an hour and a day, so it closes the two periods together; the one at
    // 01:00:30 closes an hour only.
    const std::int32_t midnight = ht::localTime(2026, 3, 6, 0, 0, 30);
    r.CheckStatistics(midnight);
    // The next period starts afresh: positive samples give a positive minimum.
    for (const float v : {5.0f, 4.0f, 6.0f}) {
        // `now` runs on from 23:59:53 here, yet these samples count in the new period: the call of
        // CheckStatistics divides the periods, not the time given to Tick.
        s.set(LivePointKind::TC, 0, 9, 0, v);
        r.Tick(now++);
    }
    const std::int32_t one = ht::localTime(2026, 3, 6, 1, 0, 30);
    r.CheckStatistics(one);

    // A block is its time, then eight sections, each a count followed by its records. With two
    // float records that is 4 + 32 + 12 = 48 bytes, so the two blocks make 96.
    const Bytes hour = ht::HandBytes()
                           .i32(midnight).i32(0).i32(0).i32(2).i16(9).f32(-1.0f).i16(9).f32(-3.0f)
                           .i32(0).i32(0).i32(0).i32(0).i32(0)
                           .i32(one).i32(0).i32(0).i32(2).i16(9).f32(6.0f).i16(9).f32(4.0f)
                           .i32(0).i32(0).i32(0).i32(0).i32(0)
                           .bytes();
    EXPECT_EQ(s.file(HistoryFileFamily::Hour, one), hour) << "sections AI, RT, TC ...: TC third";
    const Bytes day = ht::HandBytes()
                          .i32(midnight).i32(0).i32(0).i32(1).i16(9).f32(-1.0f)
                          .i32(0).i32(0).i32(0).i32(0).i32(0)
                          .bytes();
    EXPECT_EQ(s.file(HistoryFileFamily::Day, midnight), day);
}

// The samples 0, 1, 0, 1 hold three changes, two of them to 1 and one to 0, and end on 1. The
// first 0 has no sample before it and counts as no change.
TEST_F(RecorderStatistics, DigitalChangesAndTheLastValueOfCodeZero)
{
    ht::RecorderStation s;
    s.point(StationListKind::DI, 12, "D");
    s.defs.hour("D", HistoryPointKind::DI, StatisticCode::Changes)
        .hour("D", HistoryPointKind::DI, StatisticCode::ChangesTo1)
        .hour("D", HistoryPointKind::DI, StatisticCode::ChangesTo0)
        .hour("D", HistoryPointKind::DI, StatisticCode::Current);
    Recorder& r = s.start(nine);
    std::int32_t now = nine;
    for (const int v : {0, 1, 0, 1}) {
        s.setDigital(LivePointKind::DI, 0, 12, 0, v);
        r.Tick(now++);
    }
    const std::int32_t ten = ht::localTime(2026, 3, 5, 10, 0, 40);
    r.CheckStatistics(ten);
    // Sections AI, RT, TC, AO, AM empty; DI with four records of 4 bytes; DO, DM empty.
    const Bytes expected = ht::HandBytes()
                               .i32(ten).i32(0).i32(0).i32(0).i32(0).i32(0)
                               .i32(4).i16(12).i16(3).i16(12).i16(2).i16(12).i16(1).i16(12).i16(1)
                               .i32(0).i32(0)
                               .bytes();
    EXPECT_EQ(s.file(HistoryFileFamily::Hour, ten), expected);
}
