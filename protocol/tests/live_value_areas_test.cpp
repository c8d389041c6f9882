// The live-value areas against bytes written out field by field: one record of every point kind at
// its place, the views' capacities, and the block areas' counts.
#include "protocol/live_value_areas.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dcs::protocol;

namespace {

TEST(LiveValueAreas, PointRecordsOfEveryKind)
{
    struct Case {
        IoRecordKind kind;
        std::size_t size;
        SharedPointRecord record;
    };
    // AO, DO and TM records have no room for an alarm time, so theirs must be 0 here or the record
    // read back would differ. DO's -1 checks sign extension from 16 bits, and TM's 86399 needs the
    // full 32.
    const Case cases[] = {
        {IoRecordKind::AI, 16, {11, 0x44, 1.5f, 0, 1000}}, {IoRecordKind::TC, 16, {12, 0x40, -2.0f, 0, 7}},
        {IoRecordKind::RT, 16, {13, 0x01, 3.25f, 0, 0}},   {IoRecordKind::AO, 12, {14, 0, 4.5f, 0, 0}},
        {IoRecordKind::DI, 14, {15, 0x40, 0, 1, 99}},      {IoRecordKind::DO, 10, {16, 0x01, 0, -1, 0}},
        {IoRecordKind::AM, 16, {17, 0x84, 6.0f, 0, 5}},    {IoRecordKind::DM, 14, {18, 0x140, 0, 1, 6}},
        {IoRecordKind::TM, 12, {19, 0, 0, 86399, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_EQ(pointRecordSize(c.kind), c.size);
        // Count 2, record 0 zeros, record 1 the case, field by field.
        dcs::ByteWriter w;
        w.u16(2);
        // The empty record 0 moves the case to offset 2 + size, 18 for AI, so a wrong stride or a
        // forgotten count shows up.
        w.zeros(c.size);
        w.i32(c.record.pointNumber);
        w.i32(c.record.status);
        if (c.kind == IoRecordKind::DI || c.kind == IoRecordKind::DO || c.kind == IoRecordKind::DM)
            w.i16(static_cast<std::int16_t>(c.record.state));
        else if (c.kind == IoRecordKind::TM)
            w.i32(c.record.state);
        else
            w.f32(c.record.value);
        // The alarm time is the last four bytes: 12 + 4 = 16 with a 32-bit value, 10 + 4 = 14 with
        // a 16-bit state.
        if (c.size == 16 || c.size == 14)
            w.i32(c.record.alarmTime);
        const dcs::Bytes fixture = w.take();
        ASSERT_EQ(fixture.size(), 2 + 2 * c.size);

        const PointAreaReader reader(c.kind, fixture);
        EXPECT_EQ(reader.count(), 2);
        EXPECT_EQ(reader.capacity(), 2u);
        EXPECT_EQ(reader.at(1), c.record);
        EXPECT_EQ(reader.at(2), SharedPointRecord{}) << "beyond the view";

        // Record 0 is left unwritten, so the buffer must start as zeros to equal the fixture.
        dcs::Bytes written(fixture.size(), 0);
        writeAreaCount(written, 2);
        writePointRecord(written, c.kind, 1, c.record);
        EXPECT_EQ(written, fixture);
        EXPECT_THROW(writePointRecord(written, c.kind, 2, c.record), std::invalid_argument);
    }
}

TEST(LiveValueAreas, CapacitiesOfTheViews)
{
    // A capacity is the number of whole records behind the two-byte count. Another 10-byte record
    // after 19999 would need 2 + 20000 * 10 = 200002 bytes, more than the view has.
    EXPECT_EQ(areaCapacity(16, kPointAreaSize), 12499u);
    EXPECT_EQ(areaCapacity(14, kPointAreaSize), 14285u);
    EXPECT_EQ(areaCapacity(12, kPointAreaSize), 16666u);
    EXPECT_EQ(areaCapacity(10, kPointAreaSize), 19999u);
    EXPECT_EQ(areaCapacity(kBlockRecordSize, kBlockAreaSizes[0]), 4166u);
    // One byte cannot even hold the count; subtracting its two bytes from the unsigned size would
    // wrap around to a huge capacity.
    EXPECT_EQ(areaCapacity(16, 1), 0u);
    EXPECT_EQ(PointAreaReader(IoRecordKind::AI, dcs::Bytes(1)).count(), 0);
}

TEST(LiveValueAreas, BlockCountsStayInsideTheView)
{
    dcs::ByteWriter w;
    w.i16(32767);
    for (std::int32_t i = 0; i < 3; ++i) {
        w.i32(1);
        w.i32(7 + i);
        w.i32(100 + i);
    }
    w.zeros(5); // part of a fourth record
    dcs::Bytes area = w.take();
    BlockAreaReader reader(area);
    // The stored count is given as it stands, while count() is limited to the records that fit:
    // (43 - 2) / 12 = 3.
    EXPECT_EQ(reader.storedCount(), 32767);
    EXPECT_EQ(reader.capacity(), 3u);
    EXPECT_EQ(reader.count(), 3u);
    EXPECT_EQ(reader.value(2), 102);
    EXPECT_EQ(reader.value(3), 0);
    EXPECT_EQ(reader.at(1), (BlockAreaRecord{1, 8, 101}));

    // A negative stored count gives no records; below, a stored 2 under the capacity of 3 is taken
    // as it is.
    dcs::storeLE<std::int16_t>(area.data(), -5);
    EXPECT_EQ(BlockAreaReader(area).count(), 0u);
    dcs::storeLE<std::int16_t>(area.data(), 2);
    EXPECT_EQ(BlockAreaReader(area).count(), 2u);

    dcs::Bytes written(area.size(), 0);
    // Record 1 covers bytes 14 to 25, as 2 + 12 = 14. Only these are compared, since the count and
    // the other records were not written.
    writeBlockRecord(written, 1, {1, 8, 101});
    EXPECT_TRUE(std::equal(written.begin() + 14, written.begin() + 26, area.begin() + 14));
    EXPECT_THROW(writeBlockRecord(written, 3, {}), std::invalid_argument);
}

} // namespace
