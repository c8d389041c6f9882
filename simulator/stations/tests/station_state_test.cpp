// The station state table: what the two report kinds set, the ageing to offline after seven
// seconds, station 50 always present, and the status words with their decay.
#include "simulator/stations/station_state.h"
#include "simulator/stations/status_words.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

Bytes report(std::initializer_list<std::int32_t> words)
{
    ByteWriter w;
    for (const std::int32_t v : words)
        w.i32(v);
    return w.take();
}

const std::vector<std::int32_t> kStations = {3, 50, 7};

TEST(NexloStationState, ReportsSetTheRecordByTheirNetwork)
{
    StationStateTable t;
    // Network A is 0, B is 1: a report from 127.0.0.5 counts for A.
    t.TakeReport(3, report({1, 2, 9}), "127.0.0.5", 0, 1);
    t.TakeReport(3, report({2, 0, 0, 11, 21, 31}), "127.0.1.5", 0, 1);
    t.TakeReport(3, report({2, 0, 0, 12, 22, 32}), "127.0.1.5", 0, 1);
    t.TakeReport(3, report({5, 77}), "127.0.0.5", 0, 1); // another kind: nothing
    t.TakeReport(101, report({1, 2}), "127.0.0.5", 0, 1);  // outside the table
    const StationStateRecord w = t.working(3);
    EXPECT_EQ(w.senderAddress, "127.0.0.5");
    EXPECT_EQ(w.stationAge, 0);
    EXPECT_EQ(w.ageA, 0);
    EXPECT_EQ(w.ageB, 7);
    EXPECT_EQ(w.kind2AgeB, 0);
    EXPECT_EQ(w.kind2AgeA, 7);
    EXPECT_EQ(w.value, 2);
    EXPECT_EQ(w.secondValue, 12);
    EXPECT_EQ(w.addressNumber, 5);
    EXPECT_EQ(w.block[0], 9);
    EXPECT_EQ(w.block[1], 22);
    EXPECT_EQ(w.block[2], 32);
    EXPECT_EQ(w.block[3], 31); // byte 20 of the report before
    // Nothing is published before the ageing tick.
    EXPECT_EQ(t.published(3).online, 0);

    t.AgeingTick(std::vector<std::int32_t>{3, 7}); // without station 50, which is alive on both
    const StationStateRecord p = t.published(3);
    EXPECT_EQ(p.online, 1);
    EXPECT_EQ(p.aliveA, 1);
    EXPECT_EQ(p.aliveB, 0);
    EXPECT_EQ(p.kind2AliveA, -1);
    EXPECT_EQ(p.kind2AliveB, 1);
    EXPECT_TRUE(t.networkAInUse());
    EXPECT_FALSE(t.networkBInUse());
}

// A station whose reports stop is offline after seven ticks; station 50 is always present.
TEST(NexloStationState, OfflineAfterSevenTicksStationFiftyAlwaysOnline)
{
    StationStateTable t;
    t.TakeReport(7, report({1, 2, 0}), "127.0.0.1", 0, 1);
    for (int tick = 1; tick <= 6; ++tick) {
        t.AgeingTick(kStations);
        EXPECT_EQ(t.published(7).online, 1) << tick;
    }
    t.AgeingTick(kStations);
    const StationStateRecord p = t.published(7);
    EXPECT_EQ(p.online, 0);
    EXPECT_EQ(p.aliveA, 0);
    EXPECT_EQ(p.value, -1);
    EXPECT_EQ(p.secondValue, -1);
    EXPECT_EQ(p.kind2AliveA, -1);
    EXPECT_EQ(p.stationAge, 7);

    const StationStateRecord s50 = t.published(50);
    EXPECT_EQ(s50.online, 1);
    EXPECT_EQ(s50.aliveA, 1);
    EXPECT_EQ(s50.aliveB, 1);
    EXPECT_EQ(s50.value, 2);
    EXPECT_EQ(s50.secondValue, 2);
    EXPECT_EQ(s50.kind2AliveB, 1);
    EXPECT_EQ(s50.addressNumber, 50);
    // A station not in the list is not aged.
    EXPECT_EQ(t.published(4).online, 0);
}

TEST(NexloStationStatusWords, FlagsSetFourAndTheTickLowersThem)
{
    StationStatusWords w;
    w.Take({2, true, false, true, false, false});
    w.Take({51, true, true, true, true, true}); // not a station of the words
    EXPECT_EQ(w.runState(2), 4);
    EXPECT_EQ(w.word(2, 2), 4);
    EXPECT_EQ(w.word(2, 1), 0);
    EXPECT_EQ(w.runState(51), 0);
    for (int tick = 1; tick <= 3; ++tick)
        w.Decay();
    EXPECT_EQ(w.runState(2), 1);
    w.Decay();
    w.Decay();
    EXPECT_EQ(w.runState(2), 0);
    w.Take({2, false, false, false, false, false});
    EXPECT_EQ(w.word(2, 2), 0);
}

} // namespace
} // namespace dcs::simulator
