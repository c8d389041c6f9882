// Recall groups: ring buffers written oldest first, the wait in ticks, firing on a changed trigger
// and a trigger at its value, one record per firing.
#include "history/recorder/tests/recorder_station.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::history;
namespace ht = dcs::history::testing;

class RecorderRecall : public ::testing::Test {
protected:
    ht::ScopedTimeZone utc{"UTC0"};
    const std::int32_t t0 = ht::localTime(2026, 3, 5, 8, 0, 0);
};

TEST_F(RecorderRecall, RampOfFiftyPlusFiftySamplesEveryTwoSeconds)
{
    // Interval 2 s: a sample every 4 ticks (ticks 3, 7, 11 ...); wait 2 x 50 x 2 = 200 ticks.
    ht::RecorderStation s;
    s.point(StationListKind::AI, 1, "A");
    s.point(StationListKind::DI, 2, "T");
    s.defs.recall({5, "", {{"T", HistoryPointKind::DI, 1}}, {{"A", HistoryPointKind::AI, 2, 50, 50}}});
    Recorder& r = s.start(t0);
    constexpr int kFiring = 301;
    for (int tick = 0; tick <= kFiring + 200; ++tick) {
        s.set(LivePointKind::AI, 0, 1, 0, static_cast<float>(tick)); // the ramp: the tick's number
        s.setDigital(LivePointKind::DI, 0, 2, 0, tick >= kFiring ? 1 : 0);
        r.Tick(t0 + tick);
        if (tick == kFiring + 199) {
            ASSERT_TRUE(s.file(HistoryFileFamily::Recall, t0).empty()) << "written 200 ticks after the firing tick";
        }
    }
    // Written at tick 501: the last sample was taken at tick 499, the oldest of 100 at 103.
    ht::HandBytes expected;
    expected.i32(5).i32(t0 + kFiring);
    for (int j = 0; j < 100; ++j)
        expected.f32(static_cast<float>(103 + 4 * j));
    EXPECT_EQ(s.file(HistoryFileFamily::Recall, t0), expected.bytes());
}

TEST_F(RecorderRecall, TwoGroupsFiringOnOneTickWriteTwoRecordsInListOrder)
{
    ht::RecorderStation s;
    s.point(StationListKind::DI, 2, "T");
    // One digital item each, sampled every tick pair, 2 + 0 samples: no wait.
    s.defs.recall({7, "", {{"T", HistoryPointKind::DI, 1}}, {{"T", HistoryPointKind::DI, 1, 2, 0}}})
        .recall({3, "", {{"T", HistoryPointKind::DI, 1}}, {{"T", HistoryPointKind::DI, 1, 2, 0}}});
    Recorder& r = s.start(t0);
    s.setDigital(LivePointKind::DI, 0, 2, 0, 0);
    r.Tick(t0);
    s.setDigital(LivePointKind::DI, 0, 2, 0, 1);
    r.Tick(t0 + 1); // both sample the 1, fire and write at once
    for (int tick = 2; tick <= 3; ++tick)
        r.Tick(t0 + tick);
    EXPECT_EQ(s.file(HistoryFileFamily::Recall, t0),
              ht::HandBytes().i32(7).i32(t0 + 1).text("01").i32(3).i32(t0 + 1).text("01").bytes());
}

TEST_F(RecorderRecall, FiringByTriggerTable)
{
    struct Case {
        const char* name;
        std::int32_t valueA, valueB; // the trigger values
        std::vector<std::pair<int, int>> ticks; // A and B per tick
        std::vector<int> firingTicks;            // the trigger times of the records, in ticks
    };
    // A group with a wait of 2 x 5 x 1 = 10 ticks.
    const Case cases[] = {
        {"a second change during the wait does not fire again", 1, 1,
         {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0},
          {1, 0}, {1, 0}, {1, 0}},
         {1}},
        {"the changed trigger need not be the one at its value", 1, 5,
         {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0},
          {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
         {1, 13}},
        {"changes with no trigger at its value do not fire", 1, 1, {{0, 0}, {2, 0}, {0, 3}, {0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ht::RecorderStation s;
        s.point(StationListKind::DI, 1, "A");
        s.point(StationListKind::DM, 2, "B");
        s.point(StationListKind::AI, 3, "X");
        s.defs.recall({9, "", {{"A", HistoryPointKind::DI, c.valueA}, {"B", HistoryPointKind::DM, c.valueB}},
                       {{"X", HistoryPointKind::AI, 1, 0, 5}}});
        Recorder& r = s.start(t0);
        for (std::size_t tick = 0; tick < c.ticks.size(); ++tick) {
            s.setDigital(LivePointKind::DI, 0, 1, 0, c.ticks[tick].first);
            s.setDigital(LivePointKind::DM, 0, 2, 0, c.ticks[tick].second);
            r.Tick(t0 + static_cast<std::int32_t>(tick));
        }
        const Bytes file = s.file(HistoryFileFamily::Recall, t0);
        constexpr std::size_t kRecord = 8 + 5 * 4;
        ASSERT_EQ(file.size(), c.firingTicks.size() * kRecord);
        for (std::size_t i = 0; i < c.firingTicks.size(); ++i) {
            EXPECT_EQ(loadLE<std::int32_t>(file.data() + i * kRecord), 9);
            EXPECT_EQ(loadLE<std::int32_t>(file.data() + i * kRecord + 4), t0 + c.firingTicks[i]);
        }
    }
}
