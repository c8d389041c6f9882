#include "controller/tables/block_kinds.h"
#include "controller/tables/block_tables.h"

#include <gtest/gtest.h>

using namespace dcs::controller;

TEST(BlockKinds, AcceptedKindsAndTheirRecords)
{
    int accepted = 0;
    for (int code = 0; code < kTypeCodeCount; ++code) {
        const BlockKind* k = acceptedKind(code);
        const bool editorOnly = (code >= 31 && code <= 34) || code == 53 || code == 94 ||
                                (code >= 99 && code <= 105) || code > 106;
        if (editorOnly) {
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
    for (int code : {52, 65, 66, 70, 71, 72, 73})
        EXPECT_FALSE(acceptedKind(code)->hasAlgorithm) << code;
    EXPECT_TRUE(acceptedKind(8)->hasAlgorithm);
    // Fields named by run-file offsets: COMP's band follows an int32 at 208 and moves to 216;
    // INSEL's rates at 212 and 220 move to 216 and 224.
    EXPECT_EQ(acceptedKind(43)->parameterOffset(212), 216u);
    EXPECT_EQ(acceptedKind(45)->parameterOffset(212), 216u);
    EXPECT_EQ(acceptedKind(45)->parameterOffset(220), 224u);
    EXPECT_EQ(acceptedKind(8)->parameterOffset(248), 248u);
    EXPECT_THROW(acceptedKind(8)->parameterOffset(250), std::out_of_range);
}

TEST(BlockTables, OutputHandlesNameValueSlots)
{
    std::array<std::int32_t, kTypeCodeCount> counts{};
    counts[8] = 2;  // ADD
    counts[55] = 1; // PID: AO1 and DO1
    counts[66] = 1; // TIMECOND: ten words
    counts[62] = 1; // BALANCE
    counts[93] = 1; // DEVICE
    BlockTables t(5, counts, {});
    t.parameter(55, 0).bytes().set<std::int32_t>(24, 1); // analogOutputCount
    t.value(8, 1).setAnalogOutput(0, 12.5);
    t.value(55, 0).setDigitalOutput(0, 1);
    t.value(66, 0).bytes().set<std::int32_t>(4 * 6, 77);
    t.value(62, 0).setAnalogOutput(0, -3.0);

    const ValueHandle add = t.analogOutputHandle(8, 1, 1);
    EXPECT_EQ(t.analogAt(add), 12.5);
    EXPECT_EQ(t.analogOutputHandle(8, 1, 5), kNoValue);
    EXPECT_EQ(t.digitalAt(t.digitalOutputHandle(55, 0, 2)), 1); // PID pin 2 is DO1
    EXPECT_EQ(t.digitalOutputHandle(55, 0, 1), kNoValue);
    EXPECT_EQ(t.digitalAt(t.digitalOutputHandle(66, 0, 1)), 77); // word 5 + pin
    EXPECT_EQ(t.analogAt(t.analogOutputHandle(62, 0, 1)), -3.0);
    EXPECT_EQ(t.value(62, 0).bytes().get<double>(104), -3.0);
    EXPECT_THROW(t.analogAt(kNoValue), std::out_of_range);

    // Forced values stand where the state files keep them.
    t.value(8, 0).setForcedAnalog(0, 5.0);
    EXPECT_EQ(t.value(8, 0).bytes().get<double>(144), 5.0);
    t.value(93, 0).setForcedDigital(8, 1);
    EXPECT_EQ(t.value(93, 0).bytes().get<std::int32_t>(104 + 32), 1);
    t.value(93, 0).setDigitalOutput(0, 1);
    EXPECT_EQ(t.value(93, 0).bytes().get<std::int32_t>(60), 1);
    EXPECT_THROW(t.value(93, 0).forcedAnalog(0), std::out_of_range);

    // A handle written into a runtime record reads back the source slot.
    t.runtime(8, 0).setResolvedInput(0, add);
    EXPECT_EQ(t.analogAt(t.runtime(8, 0).resolvedInput(0)), 12.5);
    EXPECT_EQ(t.runtime(8, 0).bytes().get<std::uint32_t>(36), add);

    // The value table of a kind is one contiguous array in instance order.
    EXPECT_EQ(t.valueTable(8).size(), 2u * 192u);
    EXPECT_EQ(t.runtimeTable(55).size(), 144u);
    EXPECT_TRUE(t.valueTable(0).empty());
    EXPECT_THROW(t.parameter(8, 2), std::out_of_range);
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
