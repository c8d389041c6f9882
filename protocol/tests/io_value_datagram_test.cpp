// IO value and Nexlo datagrams against bytes written out field by field.
#include "protocol/io_value_datagram.h"
#include "protocol/nexlo_datagram.h"
#include "protocol/tests/refusals.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dcs::protocol;
using protocol_test::changed;

namespace {

// Station 7, one record of every kind.
dcs::Bytes ioValueFixture()
{
    dcs::ByteWriter w;
    w.u16(7678);        // magic
    w.u16(7);           // station
    w.u16(136);         // length: 130 record bytes + 6
    w.u16(8);           // records
    w.u16(0);           // AI
    w.u16(12);          //   payload size: no alarm
    w.i32(101);         //   pointId
    w.i32(0x02);        //   flags
    w.f32(12.5f);       //   value
    w.u16(2);           // RT in alarm
    w.u16(16);          //   payload size with the alarm time
    w.i32(102);         //   pointId
    w.i32(0x41);        //   flags with the alarm bit
    w.f32(-3.25f);      //   value
    w.i32(1700000000);  //   alarmTime
    w.u16(3);           // AO: no alarm time even with the alarm bit
    w.u16(12);          //   payload size
    w.i32(103);         //   pointId
    w.i32(0x40);        //   flags
    w.f32(50.0f);       //   value
    w.u16(4);           // DI in alarm
    w.u16(14);          //   payload size
    w.i32(104);         //   pointId
    w.i32(0x40);        //   flags
    w.i16(1);           //   value
    w.i32(1700000100);  //   alarmTime
    w.u16(5);           // DO
    w.u16(10);          //   payload size
    w.i32(105);         //   pointId
    w.i32(0);           //   flags
    w.i16(1);           //   value
    w.u16(7);           // DM held, not in alarm
    w.u16(10);          //   payload size
    w.i32(106);         //   pointId
    w.i32(0x80);        //   flags
    w.i16(0);           //   value
    w.u16(8);           // TM
    w.u16(12);          //   payload size
    w.i32(107);         //   pointId
    w.i32(0);           //   flags
    w.i32(123456);      //   value
    w.u16(9);           // faceplate block
    w.u16(12);          //   payload size
    w.u16(7);           //   station
    w.u16(2);           //   FaceplateKind PID
    w.i32(55);          //   block id
    w.i32(0x00010003);  //   faceplateStateWord
    w.u16(1424);        // trailer
    return w.take();
}

IoValuePacket ioValuePacket()
{
    return {7,
            {AnalogIoRecord{IoRecordKind::AI, 101, 0x02, 12.5f, 0},
             AnalogIoRecord{IoRecordKind::RT, 102, 0x41, -3.25f, 1700000000},
             AnalogIoRecord{IoRecordKind::AO, 103, 0x40, 50.0f, 0},
             DigitalIoRecord{IoRecordKind::DI, 104, 0x40, 1, 1700000100},
             DigitalIoRecord{IoRecordKind::DO, 105, 0, 1, 0},
             DigitalIoRecord{IoRecordKind::DM, 106, 0x80, 0, 0},
             TmIoRecord{107, 0, 123456},
             FaceplateIoRecord{7, FaceplateKind::PID, 55, 0x00010003}}};
}

// Station 4: one AO and one DO record.
dcs::Bytes nexloFixture()
{
    dcs::ByteWriter w;
    w.u16(7678);   // magic
    w.u16(4);      // station
    w.u16(36);     // length: 30 record bytes + 6
    w.u16(2);      // records
    w.u16(3);      // AO
    w.u16(12);     //   payload size
    w.i32(300);    //   pointId
    w.i32(0);      //   flags
    w.f32(0.25f);  //   value
    w.u16(5);      // DO
    w.u16(10);     //   payload size
    w.i32(500);    //   pointId
    w.i32(0x100);  //   flags: forced
    w.i16(1);      //   value
    w.u16(1424);   // trailer
    return w.take();
}

} // namespace

TEST(protocol_IoValuePacket, DecodesAndEncodesEveryRecordKind)
{
    const dcs::Bytes bytes = ioValueFixture();
    const auto decoded = decodeIoValuePacket(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message();
    EXPECT_EQ(*decoded, ioValuePacket());

    // Appended behind what the caller's buffer already holds.
    dcs::Bytes out = {0xEE};
    encodeIoValuePacket(out, ioValuePacket());
    EXPECT_EQ(dcs::Bytes(out.begin() + 1, out.end()), bytes);
    EXPECT_EQ(out[0], 0xEE);
}

TEST(protocol_IoValuePacket, RecordsWrittenIntoMemory)
{
    // A kind-3 record of 16 bytes and a kind-5 record of 14, as the exchange memory holds them:
    // the record bytes of the Nexlo fixture.
    const dcs::Bytes fixture = nexloFixture();
    std::uint8_t memory[30] = {};
    EXPECT_EQ(writeIoRecord(std::span(memory).first(16), AnalogIoRecord{IoRecordKind::AO, 300, 0, 0.25f, 0}), 16u);
    EXPECT_EQ(writeIoRecord(std::span(memory).subspan(16), DigitalIoRecord{IoRecordKind::DO, 500, 0x100, 1, 0}), 14u);
    EXPECT_TRUE(std::equal(std::begin(memory), std::end(memory), fixture.begin() + 8));

    EXPECT_THROW(writeIoRecord(std::span(memory).first(15), AnalogIoRecord{IoRecordKind::AO, 300, 0, 0.25f, 0}),
                 std::invalid_argument);
    dcs::Bytes out;
    EXPECT_THROW(appendIoRecord(out, AnalogIoRecord{IoRecordKind::DI, 1, 0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(appendIoRecord(out, DigitalIoRecord{IoRecordKind::TM, 1, 0, 0, 0}), std::invalid_argument);
    EXPECT_TRUE(out.empty());
}

TEST(protocol_IoValuePacket, WriterClosesADatagramInTheCallersBuffer)
{
    dcs::Bytes buffer;
    IoValuePacketWriter w(buffer, 4);
    w.add(AnalogIoRecord{IoRecordKind::AO, 300, 0, 0.25f, 0});
    w.add(DigitalIoRecord{IoRecordKind::DO, 500, 0x100, 1, 0});
    EXPECT_EQ(w.recordBytes(), 30u);
    EXPECT_EQ(w.recordCount(), 2u);
    w.finish();
    EXPECT_EQ(buffer, nexloFixture());
}

TEST(protocol_IoValuePacket, RefusesBrokenDatagrams)
{
    const dcs::Bytes good = ioValueFixture();
    protocol_test::expectPrefixesTruncated(good, decodeIoValuePacket);
    using K = DecodeErrorKind;
    protocol_test::expectRefused(
        {
            {"one byte more", changed(good, [](auto& b) { b.push_back(0); }), K::Oversized},
            {"length field 4 short", changed(good, [](auto& b) { b[4] = 132; }), K::Oversized},
            {"length field 4 long", changed(good, [](auto& b) { b[4] = 140; }), K::Truncated},
            {"length field below 6", changed(good, [](auto& b) { b[4] = 5; b[5] = 0; }), K::BadField},
            {"count one more than the records", changed(good, [](auto& b) { b[6] = 9; }), K::Truncated},
            {"count lying far beyond the bytes", changed(good, [](auto& b) { b[6] = 0xFF; b[7] = 0xFF; }), K::Truncated},
            {"count one less: bytes behind the records", changed(good, [](auto& b) { b[6] = 7; }), K::Oversized},
            {"magic", changed(good, [](auto& b) { b[0] ^= 1; }), K::WrongMagic},
            {"trailer", changed(good, [](auto& b) { b.back() ^= 1; }), K::WrongTrailer},
            // The RT record (at 24) says 12 bytes while its flags carry the alarm bit.
            {"alarm bit without the alarm time", changed(good, [](auto& b) { b[26] = 12; }), K::BadField},
            // The AI record (at 8) says 16 bytes while its flags have no alarm bit.
            {"alarm time without the alarm bit", changed(good, [](auto& b) { b[10] = 16; }), K::BadField},
            {"payload size of no kind", changed(good, [](auto& b) { b[10] = 13; }), K::BadField},
            {"payload size beyond the datagram", changed(good, [](auto& b) { b[10] = 0xFF; }), K::Truncated},
            {"record kind 10", changed(good, [](auto& b) { b[8] = 10; }), K::BadField},
            {"faceplate kind 6", changed(good, [](auto& b) { b[128] = 6; }), K::BadField},
        },
        decodeIoValuePacket);
}

TEST(protocol_NexloPacket, DecodesAndEncodesAoAndDoRecords)
{
    const dcs::Bytes bytes = nexloFixture();
    const NexloPacket expected{4,
                               {AnalogIoRecord{IoRecordKind::AO, 300, 0, 0.25f, 0},
                                DigitalIoRecord{IoRecordKind::DO, 500, 0x100, 1, 0}}};
    const auto decoded = decodeNexloPacket(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message();
    EXPECT_EQ(*decoded, expected);
    dcs::Bytes out;
    encodeNexloPacket(out, expected);
    EXPECT_EQ(out, bytes);
}

TEST(protocol_NexloPacket, CarriesNoOtherKinds)
{
    // The IO value fixture begins with an AI record.
    const auto decoded = decodeNexloPacket(ioValueFixture());
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().kind, DecodeErrorKind::BadField);
    EXPECT_EQ(decoded.error().offset, 8u);
    dcs::Bytes out;
    EXPECT_THROW(encodeNexloPacket(out, ioValuePacket()), std::invalid_argument);
    protocol_test::expectPrefixesTruncated(nexloFixture(), decodeNexloPacket);
}
