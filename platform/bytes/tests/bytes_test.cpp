/*
 * Pins the byte order and the failure behaviour of the reader and writer: values are
 * little-endian, and an access beyond the buffer throws ByteError while the reader stays where it
 * was.
 */
#include "platform/bytes/bytes.h"

#include <gtest/gtest.h>


using namespace dcs;

TEST(Bytes, ReadsLittleEndianValues)
{
    const Bytes b = {0x01, 0x02, 0x03, 0x04, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
    ByteReader r(b);
    EXPECT_EQ(r.u16(), 0x0201);
    EXPECT_EQ(r.u16(), 0x0403);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.f64(), 1.0);
    EXPECT_TRUE(r.atEnd());
}

TEST(Bytes, ReadPastEndThrowsWithOffsetAndKeepsPosition)
{
    const Bytes b = {1, 2, 3};
    ByteReader r(b);
    r.u16();
    try {
        // One byte is left of the three, so four cannot be read; the error reports where the read
        // began.
        r.u32();
        FAIL() << "no error";
    } catch (const ByteError& e) {
        EXPECT_EQ(e.offset(), 2u);
    }
    EXPECT_EQ(r.pos(), 2u);
    EXPECT_THROW(r.bytes(2), ByteError);
    EXPECT_THROW(r.seek(4), ByteError);
    EXPECT_EQ(r.u8(), 3);
}

TEST(Bytes, WriterProducesLittleEndianBytes)
{
    ByteWriter w;
    w.i32(-1);
    w.u16(0x1234);
    w.f64(-2.5);
    w.writeAt<std::uint16_t>(0, 0xABCD);
    const Bytes expect = {0xCD, 0xAB, 0xFF, 0xFF, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0x04, 0xC0};
    EXPECT_EQ(w.buffer(), expect);
    // The buffer holds 4 + 2 + 8 = 14 bytes; this write would end at 16.
    EXPECT_THROW(w.writeAt<std::uint32_t>(12, 1), ByteError);
}
