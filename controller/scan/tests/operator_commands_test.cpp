/*
 * Checks how operator frames are decoded and how decoded commands change ANMS, SETPOINT, DGMS and
 * DSETPOINT blocks. The parser tests feed raw bytes; the command tests build a small station, scan
 * it once and hand commands straight to executeOperatorCommand. That call writes into the same
 * block records and outputs the next scan works on, so the assertions read block memory at named
 * offsets right after a command. A further scan runs only where the algorithm itself has to act on
 * what the command left behind.
 */
#include "controller/scan/algorithms/operator_block_layout.h"
#include "controller/scan/algorithms/operator_commands.h"
#include "controller/scan/tests/control_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

using fixture::RunFileBuilder;
using fixture::TestStation;
using namespace dcs::controller;

namespace {

// A station with ANMS 1, SETPOINT 2, DGMS 3 and DSETPOINT 4..6 (pulse modes -1200, 0, 1).
std::unique_ptr<TestStation> station(double anmsTs = 0, double anmsMre = 0)
{
    // The values are positional: for ANMS the fifth is TS and the eighth MRE, followed by gain 1,
    // bias 0, output limits 100 and 0 and set-point limits 100 and 0. A value inserted or dropped
    // in the middle shifts every field after it.
    RunFileBuilder b;
    b.add({TypeCode::ANMS, 1, {}, {0, 0, 0, 0, anmsTs, 0, 0, anmsMre, 1, 0, 100, 0, 100, 0}});
    b.add({TypeCode::SETPOINT, 2, {}, {1, 10, 0}});
    b.add({TypeCode::DGMS, 3, {}, {0, 0, 0, 1}});
    b.add({TypeCode::DSETPOINT, 4, {}, {1, 0, -1200}});
    b.add({TypeCode::DSETPOINT, 5, {}, {1, 0, 0}});
    b.add({TypeCode::DSETPOINT, 6, {}, {1, 0, 1}});
    auto s = std::make_unique<TestStation>(b.bytes());
    // This scan settles the modes before a command arrives: ANMS comes out in auto, or in manual
    // when MRE is 1. The refusal tests start from that state.
    s->scans(1);
    return s;
}

RecordBytes rt(TestStation& s, TypeCode code, std::int32_t id) { return s.runtime(code, id).bytes(); }

// word1 stands for station status word 1. It defaults to 1 because DSETPOINT requests are ignored
// while it is 0; the null pointer means no trace text is wanted.
OperatorOutcome run(TestStation& s, OperatorCommand c, std::int32_t word1 = 1)
{
    return executeOperatorCommand(s.tables->blocks, c, {word1, nullptr});
}

// Numbers are little-endian and follow the three code letters without padding: length, letters,
// station, selector and block id, then two float64 for MAO or one int32 for MDS. That gives 4 + 3
// + 12 + 16 = 35 bytes and 4 + 3 + 12 + 4 = 23 bytes, the values in the first length byte.
TEST(OperatorFrames, FieldsAtTheirOffsets)
{
    // MAO, station 5, selector 0, block 77, step 1.5, rate -2: written byte by byte.
    const dcs::Bytes frame = {35, 0, 0, 0, 'M', 'A', 'O', 5, 0, 0, 0, 0, 0, 0, 0, 77, 0, 0, 0,
                              0, 0, 0, 0, 0, 0, 0xF8, 0x3F,  // 1.5
                              0, 0, 0, 0, 0, 0, 0, 0xC0};    // -2.0
    const auto c = parseOperatorCommand(frame);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->code, OperatorCode::MAO);
    EXPECT_EQ(c->selector, 0);
    EXPECT_EQ(c->blockId, 77);
    EXPECT_EQ(c->value, 1.5);
    EXPECT_EQ(c->rate, -2.0);

    // MDS, selector 3, block 9, value 1.
    const dcs::Bytes mds = {23, 0, 0, 0, 'M', 'D', 'S', 1, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0};
    const auto m = parseOperatorCommand(mds);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->code, OperatorCode::MDS);
    EXPECT_EQ(m->selector, 3);
    EXPECT_EQ(m->intValue, 1);

    // Too short for its fields, and other codes: not an operator command.
    EXPECT_FALSE(parseOperatorCommand(dcs::ByteView(frame).first(34)));
    EXPECT_FALSE(parseOperatorCommand(dcs::ByteView(mds).first(22)));
    dcs::Bytes drv = mds;
    // The frame keeps the full length of a valid MDS, so only the letters can cause the refusal.
    drv[4] = 'D', drv[5] = 'R', drv[6] = 'V';
    EXPECT_FALSE(parseOperatorCommand(drv));
    // Five bytes end inside the code letters, so the length has to be checked before the letters
    // are compared.
    EXPECT_FALSE(parseOperatorCommand(dcs::ByteView(mds).first(5)));
}

// MAO reports Applied in auto too, although it stores just the rate there; the outcome alone does
// not tell whether the output memory moved. In manual, MAO adds its value to the memory (0 + 1.5)
// while FAO replaces it (40).
TEST(OperatorCommands, AnmsMaoOnlyInManual)
{
    auto s = station();
    // Auto: only the rate.
    EXPECT_EQ(run(*s, {OperatorCode::MAO, kSelectorAnms, 1, 1.5, 2, 0}), OperatorOutcome::Applied);
    EXPECT_DOUBLE_EQ(rt(*s, TypeCode::ANMS, 1).get<double>(anms::kOutputKeyRate), 2);
    EXPECT_DOUBLE_EQ(rt(*s, TypeCode::ANMS, 1).get<double>(anms::kManualMemory), 0);
    EXPECT_EQ(rt(*s, TypeCode::ANMS, 1).get<std::int32_t>(anms::kOutputKey), 0);
    // Manual: the step at once and the key.
    run(*s, {OperatorCode::MDS, kSelectorAnms, 1, 0, 0, 0});
    run(*s, {OperatorCode::MAO, kSelectorAnms, 1, 1.5, 2, 0});
    EXPECT_DOUBLE_EQ(rt(*s, TypeCode::ANMS, 1).get<double>(anms::kManualMemory), 1.5);
    EXPECT_EQ(rt(*s, TypeCode::ANMS, 1).get<std::int32_t>(anms::kOutputKey), 1);
    run(*s, {OperatorCode::FAO, kSelectorAnms, 1, 40, 0, 0});
    EXPECT_DOUBLE_EQ(rt(*s, TypeCode::ANMS, 1).get<double>(anms::kManualMemory), 40);
    run(*s, {OperatorCode::HAO, kSelectorAnms, 1, 0, 0, 0});
    EXPECT_EQ(rt(*s, TypeCode::ANMS, 1).get<std::int32_t>(anms::kOutputKey), 0);
    s->scans(1);
    EXPECT_DOUBLE_EQ(s->ao(TypeCode::ANMS, 1), 40) << "the algorithm puts the memory out in this scan";
}

TEST(OperatorCommands, AnmsMdsRefusals)
{
    auto manualRequested = station(0, 1);
    EXPECT_EQ(rt(*manualRequested, TypeCode::ANMS, 1).get<std::int32_t>(anms::kAutoState), 0);
    EXPECT_EQ(run(*manualRequested, {OperatorCode::MDS, kSelectorAnms, 1, 0, 0, 1}), OperatorOutcome::Ignored);
    EXPECT_EQ(rt(*manualRequested, TypeCode::ANMS, 1).get<std::int32_t>(anms::kAutoState), 0) << "MRE 1 keeps manual";

    auto tracking = station(1, 0);
    // The state the first scan left is taken as the reference, so the check is that MDS changes
    // nothing under TS, whichever mode tracking chose.
    const std::int32_t before = rt(*tracking, TypeCode::ANMS, 1).get<std::int32_t>(anms::kAutoState);
    EXPECT_EQ(run(*tracking, {OperatorCode::MDS, kSelectorAnms, 1, 0, 0, 0}), OperatorOutcome::Ignored);
    EXPECT_EQ(rt(*tracking, TypeCode::ANMS, 1).get<std::int32_t>(anms::kAutoState), before) << "TS 1: nothing";

    auto inhibited = station();
    fixture::setParam<std::int32_t>(*inhibited, TypeCode::ANMS, 1, anms::kManualInhibit, 1);
    EXPECT_EQ(run(*inhibited, {OperatorCode::MDS, kSelectorAnms, 1, 0, 0, 0}), OperatorOutcome::Ignored);
    EXPECT_EQ(rt(*inhibited, TypeCode::ANMS, 1).get<std::int32_t>(anms::kAutoState), 1) << "auto only";
    EXPECT_EQ(run(*inhibited, {OperatorCode::MDS, kSelectorAnms, 1, 0, 0, 7}), OperatorOutcome::Ignored);
}

// The set-point is output 1 of the block, and both commands write it without waiting for a scan:
// MSP adds its step (0 + 5) and starts the key, FSP sets 25 outright and clears the key.
TEST(OperatorCommands, AnmsSetpointCommands)
{
    auto s = station();
    run(*s, {OperatorCode::MSP, kSelectorAnms, 1, 5, 3, 0});
    EXPECT_DOUBLE_EQ(s->ao(TypeCode::ANMS, 1, 1), 5);
    EXPECT_EQ(rt(*s, TypeCode::ANMS, 1).get<std::int32_t>(anms::kSetpointKey), 1);
    EXPECT_DOUBLE_EQ(rt(*s, TypeCode::ANMS, 1).get<double>(anms::kSetpointKeyRate), 3);
    std::ostringstream trace;
    executeOperatorCommand(s->tables->blocks, {OperatorCode::FSP, kSelectorAnms, 1, 25, 0, 0}, {1, &trace});
    EXPECT_DOUBLE_EQ(s->ao(TypeCode::ANMS, 1, 1), 25);
    EXPECT_EQ(rt(*s, TypeCode::ANMS, 1).get<std::int32_t>(anms::kSetpointKey), 0);
    EXPECT_EQ(trace.str(), "FSP is here.\n");
}

TEST(OperatorCommands, SetpointGenerator)
{
    auto s = station();
    std::ostringstream trace;
    executeOperatorCommand(s->tables->blocks, {OperatorCode::FAO, kSelectorSetpoint, 2, 50, 0, 0}, {1, &trace});
    EXPECT_EQ(trace.str(), "FAO is here.\n");
    EXPECT_DOUBLE_EQ(rt(*s, TypeCode::SETPOINT, 2).get<double>(setpoint::kOutputMemory), 50);
    // MAO is relative to the memory FAO has just set: 50 + 2.5 = 52.5. The refused commands
    // further down must leave exactly this value.
    run(*s, {OperatorCode::MAO, kSelectorSetpoint, 2, 2.5, 1, 0});
    EXPECT_DOUBLE_EQ(rt(*s, TypeCode::SETPOINT, 2).get<double>(setpoint::kOutputMemory), 52.5);
    EXPECT_EQ(rt(*s, TypeCode::SETPOINT, 2).get<std::int32_t>(setpoint::kOutputKey), 1);
    run(*s, {OperatorCode::HAO, kSelectorSetpoint, 2, 0, 0, 0});
    EXPECT_EQ(rt(*s, TypeCode::SETPOINT, 2).get<std::int32_t>(setpoint::kOutputKey), 0);
    // Commands that do not take the SETPOINT selector change nothing.
    EXPECT_EQ(run(*s, {OperatorCode::FSP, kSelectorSetpoint, 2, 9, 0, 0}), OperatorOutcome::Ignored);
    EXPECT_EQ(run(*s, {OperatorCode::MDS, kSelectorSetpoint, 2, 0, 0, 1}), OperatorOutcome::Ignored);
    EXPECT_DOUBLE_EQ(rt(*s, TypeCode::SETPOINT, 2).get<double>(setpoint::kOutputMemory), 52.5);
}

TEST(OperatorCommands, DgmsManualValueOnlyInManual)
{
    auto s = station();
    ASSERT_EQ(fixture::param<std::int32_t>(*s, TypeCode::DGMS, 3, dgms::kAutoMode), 1);
    EXPECT_EQ(run(*s, {OperatorCode::MDO, kSelectorDgms, 3, 0, 0, 1}), OperatorOutcome::Ignored);
    EXPECT_EQ(rt(*s, TypeCode::DGMS, 3).get<std::int32_t>(dgms::kManualValue), 0);
    run(*s, {OperatorCode::MDS, kSelectorDgms, 3, 0, 0, 0});
    EXPECT_EQ(rt(*s, TypeCode::DGMS, 3).get<std::int32_t>(dgms::kAutoRequest), 0);
    // MDS has only written the request so far. The scan lets the block take up manual mode before
    // MDO is tried again.
    s->scans(1);
    EXPECT_EQ(run(*s, {OperatorCode::MDO, kSelectorDgms, 3, 0, 0, 1}), OperatorOutcome::Applied);
    EXPECT_EQ(rt(*s, TypeCode::DGMS, 3).get<std::int32_t>(dgms::kManualValue), 1);
}

TEST(OperatorCommands, DsetpointPulseRequests)
{
    auto s = station();
    // The counter is read as int16, its stored width. No scan runs between the commands, so the
    // counts are what the commands themselves left, with no pulses used up.
    auto pending = [&](std::int32_t id) { return rt(*s, TypeCode::DSETPOINT, id).get<std::int16_t>(dsetpoint::kPendingPulses); };
    run(*s, {OperatorCode::MAO, kSelectorDsetpoint, 4, 0, 0, 0});
    EXPECT_EQ(pending(4), 3) << "1200 ms: 1200/500 + 1";
    run(*s, {OperatorCode::MAO, kSelectorDsetpoint, 5, 0, 0, 0});
    run(*s, {OperatorCode::MAO, kSelectorDsetpoint, 5, 0, 0, 0});
    EXPECT_EQ(pending(5), 4) << "mode 0: four, not added up";
    run(*s, {OperatorCode::MAO, kSelectorDsetpoint, 6, 0, 0, 0});
    run(*s, {OperatorCode::MAO, kSelectorDsetpoint, 6, 0, 0, 0});
    EXPECT_EQ(pending(6), 2) << "toggle: one per command";
    // Not before the station status word 1 is set.
    EXPECT_EQ(run(*s, {OperatorCode::MAO, kSelectorDsetpoint, 6, 0, 0, 0}, 0), OperatorOutcome::Ignored);
    EXPECT_EQ(pending(6), 2);
    // HAO acts in momentary mode only.
    EXPECT_EQ(run(*s, {OperatorCode::HAO, kSelectorDsetpoint, 6, 0, 0, 0}), OperatorOutcome::Ignored);
    EXPECT_EQ(pending(6), 2);

    // A huge pulse length saturates the int16 counter instead of wrapping it.
    fixture::setParam<std::int32_t>(*s, TypeCode::DSETPOINT, 4, dsetpoint::kPulseMode, -2147483647 - 1);
    run(*s, {OperatorCode::MAO, kSelectorDsetpoint, 4, 0, 0, 0});
    EXPECT_EQ(pending(4), 32767);
}

// A target needs both a matching selector and a block of that type with the id, so block 1 is not
// found through the SETPOINT selector. The device selector gives its own outcome, which leaves the
// command to the caller.
TEST(OperatorCommands, UnknownTargetsAndDeviceSelector)
{
    auto s = station();
    EXPECT_EQ(run(*s, {OperatorCode::FAO, kSelectorAnms, 999, 5, 0, 0}), OperatorOutcome::Ignored);
    EXPECT_EQ(run(*s, {OperatorCode::FAO, 2, 1, 5, 0, 0}), OperatorOutcome::Ignored);
    EXPECT_EQ(run(*s, {OperatorCode::FAO, kSelectorSetpoint, 1, 5, 0, 0}), OperatorOutcome::Ignored)
        << "block 1 is an ANMS, not a SETPOINT";
    EXPECT_DOUBLE_EQ(rt(*s, TypeCode::ANMS, 1).get<double>(anms::kManualMemory), 0);
    EXPECT_EQ(run(*s, {OperatorCode::MDS, kSelectorDevice, 1, 0, 0, 1}), OperatorOutcome::DeviceCommand);
}

} // namespace
