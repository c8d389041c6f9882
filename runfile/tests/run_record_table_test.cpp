#include "runfile/run_record_table.h"

#include <gtest/gtest.h>

using namespace dcs::runfile;

// Every described layout must add up to the record length, and must begin with the input
// constants of the kind's pins: one float64 per analog input, then one int32 per digital input.
TEST(RunRecordTable, LayoutsMatchLengthsAndPins)
{
    int kinds = 0;
    for (int code = 0; code < kTypeCodeCount; ++code) {
        const RunRecordKind* k = findKind(code);
        if (!k)
            continue;
        ++kinds;
        EXPECT_EQ(k->typeCode, code);
        std::size_t size = kHeadSize;
        for (char c : k->layout) {
            ASSERT_TRUE(c == 'd' || c == 'i') << code;
            size += c == 'd' ? 8 : 4;
        }
        EXPECT_EQ(size, static_cast<std::size_t>(k->recordLength)) << k->name;
        const std::string expectedPrefix =
            std::string(static_cast<std::size_t>(k->analogInputs), 'd') +
            std::string(static_cast<std::size_t>(k->digitalInputs), 'i');
        EXPECT_EQ(k->layout.substr(0, expectedPrefix.size()), expectedPrefix) << k->name;
    }
    // 0..106 without the three gaps nobody writes: none.
    EXPECT_EQ(kinds, 107);
}

TEST(RunRecordTable, WriterLengths)
{
    struct Case { int code; int length; };
    // The lengths the compiler writes, including those that a controller table of old got wrong
    // (52, 65, 66) or left out (page connectors, 53, 94, 99..105).
    const Case cases[] = {{0, 220}, {8, 256}, {31, 192}, {32, 200}, {33, 192}, {34, 196},
                          {52, 208}, {53, 208}, {65, 212}, {66, 232}, {78, 876}, {80, 888},
                          {94, 384}, {99, 380}, {100, 352}, {101, 216}, {102, 204},
                          {103, 200}, {104, 192}, {105, 192}, {106, 440}};
    for (const auto& c : cases)
        EXPECT_EQ(recordLength(c.code).value_or(-1), c.length) << c.code;
    for (int code : {-1, 107, 119, 120, 1000})
        EXPECT_FALSE(recordLength(code).has_value()) << code;
}
