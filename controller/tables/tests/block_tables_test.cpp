#include "controller/tables/block_kinds.h"
#include "controller/tables/block_tables.h"

#include <gtest/gtest.h>

using namespace dcs::controller;
using enum dcs::runfile::TypeCode;
using dcs::runfile::code;

namespace {

// Kinds only the editor knows (page connectors, LOWSEL, EDEVICE, the EX kinds but DEVICEEX, the
// return and time kinds) and every number behind DEVICEEX.
bool editorOnly(std::int32_t typeCode)
{
    if (typeCode > code(DEVICEEX))
        return true;
    switch (TypeCode{typeCode}) {
    case PAGEAI:
    case PAGEAO:
    case PAGEDI:
    case PAGEDO:
    case LOWSEL:
    case EDEVICE:
    case PIDEX:
    case ANMSEX:
    case TIMEREX:
    case RETURNAI:
    case RETURNAO:
    case SYSTIME:
    case SYSTIMESEC:
        return true;
    default:
        return false;
    }
}

} // namespace

TEST(BlockKinds, AcceptedKindsAndTheirRecords)
{
    int accepted = 0;
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code) {
        const BlockKind* k = acceptedKind(code);
        if (editorOnly(code)) {
            EXPECT_EQ(k, nullptr) << code;
            continue;
        }
        ASSERT_NE(k, nullptr) << code;
        ++accepted;
        EXPECT_EQ(k->fileRecordSize, static_cast<std::size_t>(k->record->recordLength)) << code;
        for (const auto& f : k->fields)
            if (f.isDouble) {
                EXPECT_EQ(f.memoryOffset % 8, 0u) << code << " at " << f.fileOffset;
            }
        EXPECT_LE(k->resolvedInputsAt + 4 * static_cast<std::size_t>(k->inputCount), k->runtimeSize) << code;
    }
    EXPECT_EQ(accepted, 94);
    for (TypeCode kind : {HIALM, TIMEMATH, TIMECOND, DELAYON, DELAYOFF, PCM, PULSE})
        EXPECT_FALSE(acceptedKind(kind)->hasAlgorithm) << code(kind);
    EXPECT_TRUE(acceptedKind(ADD)->hasAlgorithm);
    // Fields named by run-file offsets: COMP's band follows an int32 at 208 and moves to 216;
    // INSEL's rates at 212 and 220 move to 216 and 224.
    EXPECT_EQ(acceptedKind(COMP)->parameterOffset(212), 216u);
    EXPECT_EQ(acceptedKind(INSEL)->parameterOffset(212), 216u);
    EXPECT_EQ(acceptedKind(INSEL)->parameterOffset(220), 224u);
    EXPECT_EQ(acceptedKind(ADD)->parameterOffset(248), 248u);
    EXPECT_THROW(acceptedKind(ADD)->parameterOffset(250), std::out_of_range);
}

TEST(BlockTables, OutputHandlesNameValueSlots)
{
    std::array<std::int32_t, kTypeCodeCount> counts{};
    counts[code(ADD)] = 2;
    counts[code(PID)] = 1; // AO1 and DO1
    counts[code(TIMECOND)] = 1; // ten words
    counts[code(BALANCE)] = 1;
    counts[code(DEVICE)] = 1;
    BlockTables t(5, counts, {});
    t.parameter(PID, 0).bytes().set<std::int32_t>(24, 1); // analogOutputCount
    t.value(ADD, 1).setAnalogOutput(0, 12.5);
    t.value(PID, 0).setDigitalOutput(0, 1);
    t.value(TIMECOND, 0).bytes().set<std::int32_t>(4 * 6, 77);
    t.value(BALANCE, 0).setAnalogOutput(0, -3.0);

    const ValueHandle add = t.analogOutputHandle(ADD, 1, 1);
    EXPECT_EQ(t.analogAt(add), 12.5);
    EXPECT_EQ(t.analogOutputHandle(ADD, 1, 5), kNoValue);
    EXPECT_EQ(t.digitalAt(t.digitalOutputHandle(PID, 0, 2)), 1); // PID pin 2 is DO1
    EXPECT_EQ(t.digitalOutputHandle(PID, 0, 1), kNoValue);
    EXPECT_EQ(t.digitalAt(t.digitalOutputHandle(TIMECOND, 0, 1)), 77); // word 5 + pin
    EXPECT_EQ(t.analogAt(t.analogOutputHandle(BALANCE, 0, 1)), -3.0);
    EXPECT_EQ(t.value(BALANCE, 0).bytes().get<double>(104), -3.0);
    EXPECT_THROW(t.analogAt(kNoValue), std::out_of_range);

    // Forced values stand where the state files keep them.
    t.value(ADD, 0).setForcedAnalog(0, 5.0);
    EXPECT_EQ(t.value(ADD, 0).bytes().get<double>(144), 5.0);
    t.value(DEVICE, 0).setForcedDigital(8, 1);
    EXPECT_EQ(t.value(DEVICE, 0).bytes().get<std::int32_t>(104 + 32), 1);
    t.value(DEVICE, 0).setDigitalOutput(0, 1);
    EXPECT_EQ(t.value(DEVICE, 0).bytes().get<std::int32_t>(60), 1);
    EXPECT_THROW(t.value(DEVICE, 0).forcedAnalog(0), std::out_of_range);

    // A handle written into a runtime record reads back the source slot.
    t.runtime(ADD, 0).setResolvedInput(0, add);
    EXPECT_EQ(t.analogAt(t.runtime(ADD, 0).resolvedInput(0)), 12.5);
    EXPECT_EQ(t.runtime(ADD, 0).bytes().get<std::uint32_t>(36), add);

    // The value table of a kind is one contiguous array in instance order.
    EXPECT_EQ(t.valueTable(ADD).size(), 2u * 192u);
    EXPECT_EQ(t.runtimeTable(PID).size(), 144u);
    EXPECT_TRUE(t.valueTable(STEP).empty());
    EXPECT_THROW(t.parameter(ADD, 2), std::out_of_range);
}

TEST(BlockTables, StatusWordBits)
{
    EXPECT_EQ(overflowHighBit(0), 0x1u);
    EXPECT_EQ(overflowLowBit(1), 0x8u);
    EXPECT_EQ(outputHoldBit(0), 0x10000u);
    EXPECT_EQ(outputForceBit(7), 0x80000000u);
    EXPECT_EQ(overflowClearMask(1), ~0xCu);
    InstanceIndexCache cache;
    EXPECT_EQ(cache.get(500000), -1);
    cache.set(500000, 3);
    EXPECT_EQ(cache.get(500000), 3);
    cache.set(500001, 3);
    EXPECT_EQ(cache.get(500001), -1);
    EXPECT_EQ(cache.get(-5), -1);
}
