// Block monitoring datagrams against bytes written out field by field.
#include "protocol/block_monitor_datagram.h"
#include "protocol/tests/refusals.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dcs::protocol;
using protocol_test::changed;

namespace {

// Station 7: an ADD block (one analog output, 12.5), an AND block (one digital output, 1) and a
// block with three analog and two digital outputs whose first output is held and second forced.
dcs::Bytes monitorFixture()
{
    dcs::ByteWriter w;
    w.u16(7656);        // magic
    w.u16(7);           // station
    w.u16(60);          // length: 58 record bytes + 2
    w.u16(3);           // records
    w.i32(40);          // ADD: block id
    w.i32(0);           //   status word
    w.u16(1);           //   nA
    w.f32(12.5f);       //   AO1
    w.u16(0);           //   nD
    w.i32(41);          // AND: block id
    w.i32(0);           //   status word
    w.u16(0);           //   nA
    w.u16(1);           //   nD
    w.u16(1);           //   DO1
    w.i32(42);          // third block: id
    w.u32(0x00090001);  //   status word: hold mark of output 1, force mark of output 2, overflow of output 1
    w.u16(3);           //   nA
    w.f32(1.0f);        //   AO1
    w.f32(-2.5f);       //   AO2
    w.f32(1e6f);        //   AO3
    w.u16(2);           //   nD
    w.u16(0);           //   DO1
    w.u16(0xFFFF);      //   DO2: low 16 bits of -1
    w.u16(1214);        // trailer
    return w.take();
}

BlockMonitorPacket monitorPacket()
{
    return {7, {{40, 0, {12.5f}, {}}, {41, 0, {}, {1}}, {42, 0x00090001, {1.0f, -2.5f, 1e6f}, {0, 0xFFFF}}}};
}

} // namespace

TEST(protocol_BlockMonitorPacket, DecodesAndEncodesRecords)
{
    const dcs::Bytes bytes = monitorFixture();
    const auto decoded = decodeBlockMonitorPacket(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message();
    EXPECT_EQ(*decoded, monitorPacket());
    dcs::Bytes out;
    encodeBlockMonitorPacket(out, monitorPacket());
    EXPECT_EQ(out, bytes);
}

TEST(protocol_BlockMonitorPacket, WriterReusesOneRecord)
{
    dcs::Bytes out;
    BlockMonitorPacketWriter w(out, 7);
    BlockMonitorRecord r;
    for (const BlockMonitorRecord& each : monitorPacket().records) {
        r.blockId = each.blockId;
        r.statusWord = each.statusWord;
        r.analogOutputs.assign(each.analogOutputs.begin(), each.analogOutputs.end());
        r.digitalOutputs.assign(each.digitalOutputs.begin(), each.digitalOutputs.end());
        w.add(r);
    }
    EXPECT_EQ(w.recordBytes(), 58u);
    w.finish();
    EXPECT_EQ(out, monitorFixture());
}

TEST(protocol_BlockMonitorPacket, RefusesBrokenDatagrams)
{
    const dcs::Bytes good = monitorFixture();
    protocol_test::expectPrefixesTruncated(good, decodeBlockMonitorPacket);
    using K = DecodeErrorKind;
    protocol_test::expectRefused(
        {
            {"one byte more", changed(good, [](auto& b) { b.push_back(0); }), K::Oversized},
            {"length field below 2", changed(good, [](auto& b) { b[4] = 1; }), K::BadField},
            {"count one more than the records", changed(good, [](auto& b) { b[6] = 4; }), K::Truncated},
            {"count one less: bytes behind the records", changed(good, [](auto& b) { b[6] = 2; }), K::Oversized},
            {"magic", changed(good, [](auto& b) { b[1] ^= 1; }), K::WrongMagic},
            {"trailer", changed(good, [](auto& b) { b.back() ^= 1; }), K::WrongTrailer},
            // nA of the ADD record (at 16) larger than its bytes, and above 100.
            {"value count beyond the bytes", changed(good, [](auto& b) { b[16] = 50; }), K::Truncated},
            {"101 analog values", changed(good, [](auto& b) { b[16] = 101; }), K::BadField},
            {"value count lying far", changed(good, [](auto& b) { b[16] = 0xFF; b[17] = 0xFF; }), K::BadField},
        },
        decodeBlockMonitorPacket);
}

TEST(protocol_BlockMonitorPacket, AtMostOneHundredValuesOfAKind)
{
    dcs::Bytes out;
    BlockMonitorRecord r{1, 0, std::vector<float>(100), std::vector<std::uint16_t>(100)};
    appendBlockMonitorRecord(out, r);
    EXPECT_EQ(out.size(), 12u + 400 + 200);
    r.digitalOutputs.push_back(0);
    EXPECT_THROW(appendBlockMonitorRecord(out, r), std::invalid_argument);
}
