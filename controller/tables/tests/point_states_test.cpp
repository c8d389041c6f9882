/*
 * Pins the byte layout of the point state records. The AI record is compared as a whole and taken
 * through a decode and encode round trip, while the DO, thermal and TM records are checked by
 * reading chosen fields at fixed offsets. A shifted field fails here before it can misread stored
 * state files.
 */
#include "controller/tables/point_states.h"

#include <gtest/gtest.h>

using namespace dcs::controller;

// A state record encodes to the bytes a state file holds, written out here offset by offset.
TEST(PointStates, AiStateBytes)
{
    AiPointState s;
    s.flags = 0x44;
    s.previousFlags = 0x40;
    s.sentValue = 1.5;
    s.previousValue = 2.5;
    s.value = 3.5;
    s.sendCounter = 4.0;
    s.alarmTime = 1000;
    // The four latches get different values so that swapping any two changes the bytes.
    s.highLatch = 1;
    s.highHighLatch = 2;
    s.lowLatch = 3;
    s.lowLowLatch = 4;
    // Marks the last of the 28 reserved bytes, at offset 87, to show that the whole area is
    // carried.
    s.reserved60[27] = 0xAB;
    s.initMark = 1;
    s.resendCount = 3;
    s.ackCount = 999999;
    s.fileOffset = 0x12345678;

    dcs::ByteWriter w;
    w.i32(0x44);
    w.i32(0x40);
    w.f64(1.5);
    w.f64(2.5);
    w.f64(3.5);
    w.f64(4.0);
    w.i32(1000);
    w.i32(1);
    w.i32(2);
    w.i32(3);
    w.i32(4);
    w.zeros(27);
    w.u8(0xAB);
    w.i32(1);
    w.i16(3);
    // Padding: the 16-bit count ends at 94 and the next field starts at 96.
    w.zeros(2);
    w.i32(999999);
    w.i32(0x12345678);
    const dcs::Bytes expected = w.take();
    ASSERT_EQ(expected.size(), 104u);

    // Prefilled with 0xFF so that a padding byte the encoder leaves unwritten shows up as a
    // difference.
    dcs::Bytes out(104, 0xFF);
    encodePointState(s, out);
    EXPECT_EQ(out, expected);

    // Comparing the encoded bytes again covers every stored field, reserved bytes included,
    // without comparing the structs.
    AiPointState back;
    decodePointState(expected, back);
    dcs::Bytes again(104);
    encodePointState(back, again);
    EXPECT_EQ(again, expected);
}

TEST(PointStates, FieldOffsetsOfTheSmallerKinds)
{
    // One distinctive value per field; its bytes must stand at the offset of the record layout.
    DoPointState d;
    d.value = 1;
    d.pulseRemaining = 2.0;
    d.pulseIdle = 1;
    d.resendCount = 3;
    d.fileOffset = 77;
    dcs::Bytes out(40);
    encodePointState(d, out);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(out.data() + 8), 1);
    EXPECT_EQ(dcs::loadLE<double>(out.data() + 16), 2.0);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(out.data() + 24), 1);
    EXPECT_EQ(dcs::loadLE<std::int16_t>(out.data() + 28), 3);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(out.data() + 32), 77);

    ThermalPointState rt;
    rt.flags = 5;
    rt.value = 9.0;
    rt.resendCount = 2;
    rt.fileOffset = 11;
    dcs::Bytes rtOut(120);
    encodePointState(rt, rtOut);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(rtOut.data() + 4), 5);
    EXPECT_EQ(dcs::loadLE<double>(rtOut.data() + 32), 9.0);
    EXPECT_EQ(dcs::loadLE<std::int16_t>(rtOut.data() + 104), 2);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(rtOut.data() + 112), 11);

    TmPointState tm;
    tm.value = 3600;
    tm.sendCounter = 1.0;
    tm.fileOffset = 8;
    dcs::Bytes tmOut(32);
    encodePointState(tm, tmOut);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(tmOut.data() + 4), 3600);
    EXPECT_EQ(dcs::loadLE<double>(tmOut.data() + 16), 1.0);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(tmOut.data() + 28), 8);

    // One byte short of the 32-byte TM record: the encoder has to throw rather than write past the
    // end.
    dcs::Bytes tooSmall(31);
    EXPECT_THROW(encodePointState(tm, tooSmall), std::length_error);
}
