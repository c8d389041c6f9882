// Input value packets and their pieces against bytes written out field by field.
#include "protocol/input_datagram.h"
#include "protocol/input_pieces.h"
#include "protocol/tests/refusals.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dcs::protocol;
using protocol_test::changed;

namespace {

// Station 3, six records, one of them of a kind without a value.
dcs::Bytes inputFixture()
{
    dcs::ByteWriter w;
    w.u16(7698);   // magic
    w.u16(3);      // station
    w.u16(44);     // byte count: 52 - 8
    w.i16(6);      // records
    w.i16(0);      // AI
    w.i16(5);      //   point number
    w.f32(10.0f);  //   value
    w.i16(1);      // TC
    w.i16(-2);     //   point number (negative as the controller reads it)
    w.f32(1.5f);   //   value
    w.i16(9);      // kind 9: no value
    w.i16(1);      //   point number
    w.i16(2);      // RT
    w.i16(6);      //   point number
    w.f32(3.0f);   //   value
    w.i16(4);      // DI
    w.i16(7);      //   point number
    w.i16(1);      //   value
    w.i16(0);      // AI
    w.i16(8);      //   point number
    w.f32(-4.0f);  //   value
    w.u16(1234);   // end word
    return w.take();
}

IoInputPacket inputPacket()
{
    return {3,
            {{InputKind::AI, 5, 10.0f, 0},
             {InputKind::TC, -2, 1.5f, 0},
             {static_cast<InputKind>(9), 1, 0, 0},
             {InputKind::RT, 6, 3.0f, 0},
             {InputKind::DI, 7, 0, 1},
             {InputKind::AI, 8, -4.0f, 0}}};
}

} // namespace

TEST(protocol_IoInputPacket, DecodesAndEncodesRecords)
{
    const dcs::Bytes bytes = inputFixture();
    const auto decoded = decodeIoInputPacket(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message();
    EXPECT_EQ(*decoded, inputPacket());
    dcs::Bytes out;
    encodeIoInputPacket(out, inputPacket());
    EXPECT_EQ(out, bytes);
}

TEST(protocol_IoInputPacket, ByteCountAndEndWordAreNotRead)
{
    // What the controller accepts: any byte count, the end word missing, or bytes behind it.
    const dcs::Bytes good = inputFixture();
    for (const auto& bytes : {changed(good, [](auto& b) { b[4] = 50; }),
                              changed(good, [](auto& b) { b.resize(b.size() - 2); }),
                              changed(good, [](auto& b) { b.push_back(0); })}) {
        const auto decoded = decodeIoInputPacket(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error().message();
        EXPECT_EQ(*decoded, inputPacket());
    }
}

TEST(protocol_IoInputPacket, RefusesBrokenPackets)
{
    const dcs::Bytes good = inputFixture();
    using K = DecodeErrorKind;
    std::vector<protocol_test::Refusal> rows = {
        {"count one more than the records", changed(good, [](auto& b) { b[6] = 7; }), K::Truncated},
        {"count lying far beyond the bytes", changed(good, [](auto& b) { b[6] = 0xFF; b[7] = 0x7F; }), K::Truncated},
        {"negative count", changed(good, [](auto& b) { b[7] = 0x80; }), K::BadField},
        {"magic", changed(good, [](auto& b) { b[0] ^= 1; }), K::WrongMagic},
        {"longer than 20000 bytes", changed(good, [](auto& b) { b.resize(20001); }), K::Oversized},
    };
    // Every cut into the header or the records (the end word may be missing).
    for (std::size_t n = 0; n < good.size() - 2; ++n)
        rows.push_back({"cut to " + std::to_string(n), dcs::Bytes(good.begin(), good.begin() + n), K::Truncated});
    protocol_test::expectRefused(rows, decodeIoInputPacket);
}

TEST(protocol_IoInputPacket, PiecesOfAThousandBytes)
{
    dcs::Bytes packet(1200);
    for (std::size_t i = 0; i < packet.size(); ++i)
        packet[i] = static_cast<std::uint8_t>(i * 7);
    const auto pieces = cutInputPacket(packet);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].size(), 1000u);
    EXPECT_EQ(pieces[1].size(), 200u);
    EXPECT_EQ(pieces[1].data(), packet.data() + 1000);
    EXPECT_EQ(cutInputPacket(dcs::Bytes(999)).size(), 1u);
    EXPECT_EQ(cutInputPacket(dcs::Bytes(19999)).size(), 20u);
    for (std::size_t size : {0, 1000, 2000, 20001})
        EXPECT_THROW(cutInputPacket(dcs::Bytes(size)), std::invalid_argument) << size;

    using R = InputAssembler::Result;
    InputAssembler a;
    EXPECT_EQ(a.add(pieces[0]), R::Open);
    EXPECT_EQ(a.add({}), R::Ignored);
    EXPECT_EQ(a.add(dcs::Bytes(1001)), R::Ignored);
    ASSERT_EQ(a.add(pieces[1]), R::Complete);
    EXPECT_TRUE(std::ranges::equal(a.packet(), packet));
    ASSERT_EQ(a.add(inputFixture()), R::Complete);
    EXPECT_EQ(decodeIoInputPacket(a.packet()).value(), inputPacket());
}

TEST(protocol_IoInputPacket, PacketsAbove20000BytesAreDroppedWhole)
{
    using R = InputAssembler::Result;
    InputAssembler a;
    const dcs::Bytes piece(1000, 1);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(a.add(piece), R::Open) << i;
    EXPECT_EQ(a.add(piece), R::Dropped);
    EXPECT_EQ(a.add(piece), R::Dropped);
    EXPECT_EQ(a.add(dcs::Bytes(10, 2)), R::Dropped); // its last piece
    ASSERT_EQ(a.add(inputFixture()), R::Complete);
    EXPECT_TRUE(std::ranges::equal(a.packet(), inputFixture()));
}
