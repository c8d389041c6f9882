#include "controller/scan/scan_schedule.h"
#include "controller/testing/point_tables_fixture.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/test_station.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dcs::controller;
using fixture::RunFileBuilder;
using fixture::TestStation;

namespace {

using enum dcs::runfile::TypeCode;

// ADD 10 counts up by 1 per block pass (AI1 reads its own output).
dcs::Bytes counterStation()
{
    RunFileBuilder b;
    b.add({ADD, 10, {{10, 1}}, {0, 1, 0, 0, 1, 1, 1, 1}});
    return b.bytes();
}

PointTables aoAndDo()
{
    PointTables p;
    fixture::addAo(p, 301, 10.0);
    fixture::addDo(p, 501, 0);
    return p;
}

TEST(Scan, DoPulseOfTwoSecondsIsOneInFourScans)
{
    TestStation s(counterStation(), aoAndDo());
    auto& d = s.tables->points.dout.states[0];
    d.pulseRemaining = 2.0;
    d.pulseIdle = 0;
    std::vector<std::int32_t> values;
    for (int i = 0; i < 6; ++i) {
        s.scans(1);
        values.push_back(d.value);
    }
    EXPECT_EQ(values, (std::vector<std::int32_t>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(d.pulseIdle, 1);
    EXPECT_EQ(d.pulseRemaining, 0.0);
}

TEST(Scan, AoRampAddsHalfTheRatePerRunningScan)
{
    TestStation s(counterStation(), aoAndDo());
    ASSERT_TRUE(s.tables->ramps.add({301, 0, 1.0}));
    ASSERT_TRUE(s.tables->ramps.add({999, 0, 5.0})); // the point at index 0 is no longer 999: skipped
    ASSERT_TRUE(s.tables->ramps.add({301, 7, 5.0})); // index outside the table: skipped
    s.scans(3);
    EXPECT_DOUBLE_EQ(s.tables->points.ao.states[0].value, 11.5);
}

TEST(Scan, RampListRefusesBeyondItsCapacity)
{
    AoRampList list;
    for (std::size_t i = 0; i < AoRampList::kCapacity; ++i)
        ASSERT_TRUE(list.add({1, 0, 1.0}));
    EXPECT_FALSE(list.add({1, 0, 1.0}));
    EXPECT_EQ(list.size(), AoRampList::kCapacity);
}

// Frozen: no block, no ramp, pulses still count down. Loading a state: no block, ramps go on.
TEST(Scan, ModesDecideBlocksAndRamps)
{
    TestStation s(counterStation(), aoAndDo());
    s.tables->ramps.add({301, 0, 1.0});
    auto& d = s.tables->points.dout.states[0];
    s.scans(1);
    ASSERT_DOUBLE_EQ(s.ao(ADD, 10), 1.0);

    s.flags.run = 0;
    d.pulseRemaining = 0.5;
    d.pulseIdle = 0;
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 1.0);
    EXPECT_DOUBLE_EQ(s.tables->points.ao.states[0].value, 10.5);
    EXPECT_EQ(d.value, 1);
    s.scans(1);
    EXPECT_EQ(d.value, 0);

    s.flags.run = 1;
    s.flags.icLoading = 1;
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 1.0);
    EXPECT_DOUBLE_EQ(s.tables->points.ao.states[0].value, 11.0);

    s.flags.icLoading = 0;
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 2.0);
}

TEST(Scan, SkipsCodesWithoutRoutine)
{
    RunFileBuilder b;
    b.add({TypeCode::PAGEAO, 5, {}, {3.5}}); // page connector: kept out of the tables, not run
    b.add({TypeCode::HIALM, 6, {}, {}});    // HIALM: tables, no routine
    b.add({ADD, 10, {}, {1, 0, 0, 0, 1, 1, 1, 1}});
    TestStation s(b.bytes());
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(ADD, 10), 1.0);
}

// Stations started at the same moment fall due at places of their own, 500/64 ms apart, and
// each first scan comes half a period to one and a half after the start.
TEST(ScanSchedule, StationsStartedTogetherFallDueApart)
{
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    const dcs::SteadyTime start{std::chrono::seconds(1000) + milliseconds(123)};
    const struct {
        std::int32_t station;
        double placeMs; // within the period, on the clock's own 500 ms grid
    } cases[] = {{0, 0.0}, {1, 7.8125}, {8, 62.5}, {50, 390.625}, {64, 0.0}};
    for (const auto& c : cases) {
        const dcs::SteadyTime due = firstScanDue(start, c.station);
        const double atMs = static_cast<double>(nanoseconds(due.time_since_epoch()).count()) / 1e6;
        EXPECT_DOUBLE_EQ(std::fmod(atMs, 500.0), c.placeMs) << "station " << c.station;
        EXPECT_GE(due, start + milliseconds(250)) << "station " << c.station;
        EXPECT_LT(due, start + milliseconds(750)) << "station " << c.station;
    }
    // At 1000.123 s the earliest first scan is at 1000.373 s: station 0 at 1000.5 s, station 50
    // (390.625 ms into the period) at 1000.390625 s.
    EXPECT_EQ(firstScanDue(start, 0).time_since_epoch(), milliseconds(1000500));
    EXPECT_EQ(firstScanDue(start, 50).time_since_epoch(), nanoseconds(1000390625000));
}

} // namespace
