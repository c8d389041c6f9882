/*
 * Runs the point commands scan by scan on a station with one point of each kind, and checks the
 * value, flags and counters in the point tables after each scan. Values, force and hold bits and
 * ramps stay in the station between runs, so the steps inside a test build on each other. Input
 * packets go straight to parseIoPacket between scans, to show when an input may overwrite a point.
 */
#include "controller/commands/tests/command_fixture.h"
#include "controller/testing/point_tables_fixture.h"
#include "controller/testing/run_file_builder.h"

#include "controller/commands/input_datagrams.h"

#include <gtest/gtest.h>

using fixture::CommandStation;
using fixture::Frame;
using namespace dcs::controller;

namespace {

constexpr std::int32_t kStation = 1;

template <class Table>
void addPoint(Table& t, std::int32_t id)
{
    t.records.emplace_back();
    t.records.back().pointId = id;
    t.states.emplace_back();
}

// The ids follow the kind numbers of the MDC, MDH and MDU frames: kind k has the point 10 * (k +
// 1), so kind 0 is AI 10 and kind 8 is TM 90.
PointTables points()
{
    PointTables p;
    p.stationNumber = kStation;
    fixture::addAi(p, 10, 1.0);
    addPoint(p.rt, 20);
    addPoint(p.tc, 30);
    fixture::addAo(p, 40, 10.0);
    addPoint(p.di, 50);
    fixture::addDo(p, 60, 0);
    addPoint(p.am, 70);
    addPoint(p.dm, 80);
    addPoint(p.tm, 90);
    return p;
}

std::unique_ptr<CommandStation> station()
{
    fixture::RunFileBuilder b;
    b.add({TypeCode::CONST, 1, {}, {}});
    return std::make_unique<CommandStation>(b.bytes(), points(), kStation);
}

// An input packet with one AI record.
dcs::Bytes aiPacket(std::int16_t id, float v)
{
    dcs::ByteWriter w;
    w.u16(kIoInputMagic);
    w.i16(kStation);
    w.u16(10);
    w.i16(1);
    w.i16(0);
    w.i16(id);
    w.f32(v);
    w.u16(1234);
    return w.take();
}

TEST(PointCommands, ForceKeepsTheValueAgainstInputsUntilReleased)
{
    auto s = station();
    s->run({Frame("MDC", kStation).i32(0).i32(10).f64(42.5)});
    // The reference stays usable over the later runs as long as no point is added to the table.
    auto& ai = s->tables->points.ai.states[0];
    EXPECT_EQ(ai.value, 42.5);
    EXPECT_EQ(ai.flags & kForceBit, kForceBit);
    EXPECT_NE(s->commandTrace.str().find("FORCE Value =42.500000!!\n\n"), std::string::npos);
    parseIoPacket(s->tables->points, aiPacket(10, 7.0f));
    EXPECT_EQ(ai.value, 42.5);
    s->run({Frame("MDU", kStation).i32(0).i32(10)});
    EXPECT_EQ(ai.flags & (kForceBit | kHoldBit), 0);
    // The same packet that was ignored under the force is now taken, so only the released bit
    // makes the difference.
    parseIoPacket(s->tables->points, aiPacket(10, 7.0f));
    EXPECT_EQ(ai.value, 7.0);
}

TEST(PointCommands, HoldTakesTheSentValueAndReleaseEndsItForEveryKind)
{
    auto s = station();
    // Sent and current value are made to differ, so that the copy made by the hold is visible.
    s->tables->points.dout.states[0].sentValue = 1;
    s->tables->points.dout.states[0].value = 0;
    s->run({Frame("MDH", kStation).i32(5).i32(60), Frame("MDH", kStation).i32(8).i32(90),
            Frame("MDH", kStation).i32(7).i32(80)});
    EXPECT_EQ(s->tables->points.dout.states[0].value, 1) << "back to the value last sent";
    EXPECT_EQ(s->tables->points.tm.states[0].flags & kHoldBit, kHoldBit);
    s->run({Frame("MDU", kStation).i32(8).i32(90), Frame("MDU", kStation).i32(7).i32(80),
            Frame("MDU", kStation).i32(5).i32(60)});
    EXPECT_EQ(s->tables->points.tm.states[0].flags & kHoldBit, 0) << "a held TM point is released";
    EXPECT_EQ(s->tables->points.dm.states[0].flags & kHoldBit, 0);
    EXPECT_EQ(s->tables->points.dout.states[0].flags & kHoldBit, 0);
}

TEST(PointCommands, ForceValueTypesPerKind)
{
    auto s = station();
    s->run({Frame("MDC", kStation).i32(8).i32(90).f64(-7.9), Frame("MDC", kStation).i32(4).i32(50).i32(1),
            Frame("MDC", kStation).i32(1).i32(20).f64(3.25), Frame("MDC", kStation).i32(6).i32(70).i32(1) /* short */});
    // Rounding down would give -8.
    EXPECT_EQ(s->tables->points.tm.states[0].value, -7) << "cut toward zero";
    EXPECT_EQ(s->tables->points.di.states[0].value, 1);
    EXPECT_EQ(s->tables->points.rt.states[0].value, 3.25);
    EXPECT_EQ(s->tables->points.am.states[0].flags & kForceBit, 0) << "AM needs a float64 value";
    // 11 bytes of head, 8 for kind and id and a 4-byte value make 23; a float64 value would need
    // 27.
    EXPECT_NE(s->logText.str().find("command MDC of 23 bytes dropped"), std::string::npos);
}

// ACK numbers the kinds differently from the force and hold commands, so the record for kind 1
// must reach TC 30 and leave RT alone.
TEST(PointCommands, AcknowledgeByLiveValueKinds)
{
    auto s = station();
    s->tables->points.ai.states[0].ackCount = 999999;
    // Writes the true record count and then three int32 per record: kind, id and k.
    auto ack = [](std::initializer_list<std::array<std::int32_t, 3>> records) {
        Frame f("ACK", kStation);
        f.i32(static_cast<std::int32_t>(records.size()));
        for (const auto& r : records)
            f.i32(r[0]).i32(r[1]).i32(r[2]);
        return f.bytes();
    };
    // Kind 1 is TC here; k 7 sets no AI bit but counts; AO takes 0x200 whatever k.
    s->run({ack({{1, 30, 1}, {0, 10, 7}, {3, 40, 9}, {4, 50, 2}, {7, 80, 1}})});
    EXPECT_EQ(s->tables->points.tc.states[0].flags, alarmAckBit(1));
    EXPECT_EQ(s->tables->points.rt.states[0].flags, 0);
    EXPECT_EQ(s->tables->points.ai.states[0].flags, 0);
    EXPECT_EQ(s->tables->points.ai.states[0].ackCount, 1) << "999999 wraps to 1";
    EXPECT_EQ(s->tables->points.ao.states[0].flags, 0x200);
    EXPECT_EQ(s->tables->points.di.states[0].flags, 0);
    EXPECT_EQ(s->tables->points.di.states[0].ackCount, 1);
    EXPECT_EQ(s->tables->points.dm.states[0].flags, 0x400);

    // A count beyond the records the frame holds: the frame is dropped.
    dcs::Bytes lying = ack({{0, 10, 1}});
    // The count sits at byte 11, behind the length (4), the code (3) and the station (4). It now
    // claims two records where one follows.
    dcs::storeLE<std::int32_t>(lying.data() + 11, 2);
    s->run({lying});
    // Even the complete first record is not applied.
    EXPECT_EQ(s->tables->points.ai.states[0].flags, 0);
    EXPECT_NE(s->logText.str().find("names 2 records"), std::string::npos);
}

TEST(PointCommands, AoStepRampAndStop)
{
    auto s = station();
    auto& ao = s->tables->points.ao.states[0];
    // From 10, the step of 5 gives 15, and a ramp argument of 2 adds 1 per scan.
    s->run({Frame("DAO", kStation).i32(0).i32(40).f64(5).f64(2)});
    EXPECT_EQ(ao.value, 16) << "15 at once, one ramp step in the same scan";
    s->run({});
    EXPECT_EQ(ao.value, 17);
    // The first ramp is removed before it can step again, and the new one adds 2: 17 + 2 = 19.
    // With both running it would be 20.
    s->run({Frame("DAO", kStation).i32(0).i32(40).f64(0).f64(4), Frame("HDA", kStation).i32(0).i32(40)});
    EXPECT_EQ(s->tables->ramps.size(), 1u);
    EXPECT_EQ(ao.value, 19) << "the second ramp goes on";
    s->run({Frame("EAO", kStation).i32(0).i32(40).f64(-3)});
    // The value is set to -3, not changed by -3; the ramp still running then adds 2.
    EXPECT_EQ(ao.value, -1);
    // An entry whose index lies outside the AO table stays, with a log line.
    s->tables->ramps.clear();
    // Index 5 lies outside a table with a single AO point.
    s->tables->ramps.add({40, 5, 1.0});
    s->run({Frame("HDA", kStation).i32(0).i32(40)});
    EXPECT_EQ(s->tables->ramps.size(), 1u);
    EXPECT_NE(s->logText.str().find("m_DAOCoef[i].iArrSub<0||m_DAOCoef[i].iArrSub>=*AOTotal"), std::string::npos);
}

TEST(PointCommands, DoSetPulseAndToggle)
{
    auto s = station();
    auto& d = s->tables->points.dout.states[0];
    // A positive argument sets 1, and the -1 below sets 0.
    s->run({Frame("DDO", kStation).i32(0).i32(60).i32(3)});
    EXPECT_EQ(d.value, 1);
    s->run({Frame("DDO", kStation).i32(0).i32(60).i32(-1)});
    EXPECT_EQ(d.value, 0);
    s->run({Frame("PDO", kStation).i32(0).i32(60).i32(2)});
    // An argument of 2 keeps the output at 1 for four scans, counting the one that takes the
    // command; the fifth ends the pulse.
    std::vector<std::int32_t> seen{d.value};
    for (int i = 0; i < 4; ++i) {
        s->run({});
        seen.push_back(d.value);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 1, 1, 1, 0}));
    // Sent and current value are both 0 here, so the toggle gives 1.
    d.sentValue = 0;
    s->run({Frame("CDO", kStation).i32(0).i32(60)});
    EXPECT_EQ(d.value, 1);
}

} // namespace
