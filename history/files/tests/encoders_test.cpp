// The units of the history files against bytes composed by hand from their layouts.
#include "history/files/alarm_file.h"
#include "history/files/normal_file.h"
#include "history/files/recall_file.h"
#include "history/files/statistics_file.h"
#include "history/testing/history_builders.h"

#include <gtest/gtest.h>

namespace ht = dcs::history::testing;
using namespace dcs;
using namespace dcs::history;

namespace {

using ht::cat;

// 0x65A00000 = 1704984576, a time.
const Bytes kTime = {0x00, 0x00, 0xA0, 0x65};
constexpr std::int32_t kT = 0x65A00000;

} // namespace

TEST(HistoryEncoders, NormalBlocks)
{
    // A tick in which no value moved: the time and the end mark.
    Bytes empty;
    beginNormalBlock(empty, kT);
    endNormalBlock(empty);
    EXPECT_EQ(empty, cat({kTime, {0xFF, 0xFF}}));

    // Analog: kind, number, float32 (12.5 = 0x41480000); digital: kind, number, "1" or "0" (2 -> "1").
    Bytes analog;
    beginNormalBlock(analog, kT);
    addAnalogNormalRecord(analog, HistoryPointKind::RT, 0x0102, 12.5f);
    addAnalogNormalRecord(analog, HistoryPointKind::AM, -2, -1.0f);
    endNormalBlock(analog);
    EXPECT_EQ(analog, cat({kTime, {0x01, 0x00, 0x02, 0x01, 0x00, 0x00, 0x48, 0x41},
                           {0x06, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x80, 0xBF}, {0xFF, 0xFF}}));
    Bytes digital;
    beginNormalBlock(digital, kT);
    addDigitalNormalRecord(digital, HistoryPointKind::DI, 7, 2);
    addDigitalNormalRecord(digital, HistoryPointKind::DM, 40000, 0); // stored as int16: 0x9C40
    endNormalBlock(digital);
    EXPECT_EQ(digital, cat({kTime, {0x04, 0x00, 0x07, 0x00, 0x31}, {0x07, 0x00, 0x40, 0x9C, 0x30}, {0xFF, 0xFF}}));
}

TEST(HistoryEncoders, AlarmEvents)
{
    // Digital (DM): 17 bytes, "1" only for the value 1; analog (TC): 20 bytes.
    Bytes out;
    addAlarmEvent(out, AlarmEvent{LivePointKind::DM, 5, kT, 0x44, 0.0f, 2});
    EXPECT_EQ(out, cat({{0x07, 0, 0, 0}, {0x05, 0, 0, 0}, kTime, {0x44, 0, 0, 0}, {0x30}}));
    out.clear();
    addAlarmEvent(out, AlarmEvent{LivePointKind::TC, 300, kT, 0x40, 12.5f, 0});
    EXPECT_EQ(out, cat({{0x01, 0, 0, 0}, {0x2C, 0x01, 0, 0}, kTime, {0x40, 0, 0, 0}, {0x00, 0x00, 0x48, 0x41}}));
    EXPECT_EQ(alarmEventLength(LivePointKind::DI), 17u);
    EXPECT_EQ(alarmEventLength(LivePointKind::AM), 20u);
    // AO, DO and TM points have no alarm events.
    EXPECT_THROW(addAlarmEvent(out, AlarmEvent{LivePointKind::AO, 1, kT, 0x40, 1.0f, 0}), std::invalid_argument);
    EXPECT_EQ(alarmEventLength(LivePointKind::TM), 0u);
}

TEST(HistoryEncoders, HourAndDayBlocks)
{
    // No definitions: the time and eight counts of 0.
    Bytes none;
    addStatisticsBlock(none, kT, {});
    EXPECT_EQ(none.size(), 4u + 8 * 4);
    EXPECT_EQ(none, cat({kTime, Bytes(32, 0)}));

    // Sections in the kind order AI, RT, TC, AO, AM, DI, DO, DM; records of a kind in the order
    // given; every digital record 4 bytes, also one of the statistic "当时值".
    const StatisticsRecord records[] = {
        {HistoryPointKind::DI, 3, 0.0f, 7},
        {HistoryPointKind::AM, 9, 2.0f, 0},
        {HistoryPointKind::AI, 1, 12.5f, 0},
        {HistoryPointKind::DI, 4, 0.0f, 1},
        {HistoryPointKind::AI, 2, -1.0f, 0},
    };
    Bytes block;
    addStatisticsBlock(block, kT, records);
    const Bytes zero = {0, 0, 0, 0};
    EXPECT_EQ(block, cat({kTime,
                          {0x02, 0, 0, 0}, {0x01, 0x00, 0x00, 0x00, 0x48, 0x41}, {0x02, 0x00, 0x00, 0x00, 0x80, 0xBF},
                          zero, zero, zero,
                          {0x01, 0, 0, 0}, {0x09, 0x00, 0x00, 0x00, 0x00, 0x40},
                          {0x02, 0, 0, 0}, {0x03, 0x00, 0x07, 0x00}, {0x04, 0x00, 0x01, 0x00},
                          zero, zero}));
}

TEST(HistoryEncoders, RecallRecordOfTheExample)
{
    // A group with one analog item of 50 + 50 samples and one digital item of 10 + 10: 8 + 400 + 20.
    using ht::RecallGroupRow;
    const auto defs = ht::DefinitionsBuilder()
                          .recall(RecallGroupRow{3, "", {{"DI01", HistoryPointKind::DI, 1}},
                                                 {{"AI01", HistoryPointKind::AI, 2, 50, 50},
                                                  {"DI02", HistoryPointKind::DM, 1, 10, 10}}})
                          .build();
    const RecallLayouts layouts(defs);
    const RecallLayout* layout = layouts.find(3);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->length, 428u);
    EXPECT_EQ(layout->items[1].offset, 408u);

    Bytes record;
    beginRecallRecord(record, 3, kT);
    for (int i = 0; i < 100; ++i)
        addAnalogSample(record, static_cast<float>(i));
    for (int i = 0; i < 20; ++i)
        addDigitalSample(record, i % 3); // "1" only for the entry 1
    ASSERT_EQ(record.size(), 428u);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 8), cat({{0x03, 0, 0, 0}, kTime}));
    EXPECT_EQ(Bytes(record.begin() + 12, record.begin() + 16), (Bytes{0x00, 0x00, 0x80, 0x3F})); // 1.0f
    EXPECT_EQ(Bytes(record.begin() + 408, record.begin() + 414), (Bytes{0x30, 0x31, 0x30, 0x30, 0x31, 0x30}));

    // An item of a code outside 0 to 7 has no samples; a negative count cannot be measured.
    const auto odd = ht::DefinitionsBuilder()
                         .recall(RecallGroupRow{1, "", {}, {{"X", static_cast<HistoryPointKind>(9), 1, 5, 5}}})
                         .recall(RecallGroupRow{2, "", {}, {{"Y", HistoryPointKind::AI, 1, -5, 2}}})
                         .build();
    const RecallLayouts oddLayouts(odd);
    ASSERT_NE(oddLayouts.find(1), nullptr);
    EXPECT_EQ(oddLayouts.find(1)->length, 8u);
    EXPECT_EQ(oddLayouts.find(2), nullptr);
}
