// The gateway's broadcast packets against hand-built bytes, and the packing into 15 packets.
#include "protocol/gateway_broadcast_packet.h"

#include "refusals.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::protocol;
using protocol_test::expectRefused;

namespace {

// AM point 70000 (low 16 bits 0x1170) at 1.5, and DM point 5 at -2.
const Bytes kAmPacket = {0x83, 0x1D, 0x32, 0x00, 0x0A, 0x00, 0x01, 0x00, 0x06, 0x00,
                         0x70, 0x11, 0x00, 0x00, 0xC0, 0x3F, 0x98, 0x1D};
// The size word at offset 4 counts the entry count and the entries: 2 + 8 for AM (kind, point,
// float32) + 6 for DM (kind, point, int16) = 16, or 0x10. The four words around them add 8 bytes,
// 24 in total.
const Bytes kMixedPacket = {0x83, 0x1D, 0x32, 0x00, 0x10, 0x00, 0x02, 0x00, 0x06, 0x00, 0x70, 0x11,
                            0x00, 0x00, 0xC0, 0x3F, 0x07, 0x00, 0x05, 0x00, 0xFE, 0xFF, 0x98, 0x1D};

} // namespace

TEST(GatewayBroadcastPacket, EncodesAndDecodesAsBuiltByHand)
{
    // An entry has a float and an integer value. Its kind decides which one travels; the other
    // stays 0 so that the decoded entry compares equal.
    const GatewayBroadcastPacket am{{{kBroadcastKindAM, 0x1170, 1.5f, 0}}};
    EXPECT_EQ(encodeGatewayBroadcastPacket(am), kAmPacket);
    ASSERT_TRUE(decodeGatewayBroadcastPacket(kAmPacket));
    EXPECT_EQ(*decodeGatewayBroadcastPacket(kAmPacket), am);

    const GatewayBroadcastPacket mixed{{{kBroadcastKindAM, 0x1170, 1.5f, 0}, {kBroadcastKindDM, 5, 0.0f, -2}}};
    EXPECT_EQ(encodeGatewayBroadcastPacket(mixed), kMixedPacket);
    ASSERT_TRUE(decodeGatewayBroadcastPacket(kMixedPacket));
    EXPECT_EQ(*decodeGatewayBroadcastPacket(kMixedPacket), mixed);
}

TEST(GatewayBroadcastPacket, DamagedPacketsAreRefused)
{
    // Offsets in kAmPacket: 0 magic, 2 constant, 4 size, 6 count, 8 kind, 10 point, 12 value, 16
    // end word.
    auto with = [](std::size_t at, std::uint8_t v) {
        Bytes b = kAmPacket;
        b[at] = v;
        return b;
    };
    Bytes longer = kAmPacket;
    longer.push_back(0);
    // Wrong magic and end words count as BadField in this format. A count of 2 also does, since
    // the size of 10 leaves room for only one AM entry.
    expectRefused({{"magic", with(0, 0x84), DecodeErrorKind::BadField},
                   {"constant", with(2, 0x33), DecodeErrorKind::BadField},
                   {"size", with(4, 0x0C), DecodeErrorKind::BadField},
                   {"kind", with(8, 0x05), DecodeErrorKind::BadField},
                   {"end word", with(16, 0x99), DecodeErrorKind::BadField},
                   {"count beyond the entries", with(6, 0x02), DecodeErrorKind::BadField},
                   {"short", Bytes(kAmPacket.begin(), kAmPacket.end() - 1), DecodeErrorKind::Truncated},
                   {"byte behind", longer, DecodeErrorKind::Oversized}},
                  decodeGatewayBroadcastPacket);
}

TEST(GatewayBroadcastPackets, FullPacketsStartNewOnesAndFifteenAreTheLimit)
{
    GatewayBroadcastPackets packets;
    EXPECT_TRUE(packets.empty());
    // 60 entries take 2 + 60 x 8 = 482 bytes, and the 61st opens a second packet of 2 + 8 = 10.
    for (int i = 0; i < 61; ++i)
        ASSERT_TRUE(packets.add({kBroadcastKindAM, static_cast<std::uint16_t>(i), 1.0f, 0}));
    ASSERT_EQ(packets.packets().size(), 2u);
    EXPECT_EQ(packets.packets()[0].size(), 482u) << "60 AM entries fill a packet";
    EXPECT_EQ(packets.packets()[1].size(), 10u);
    EXPECT_LE(encodeGatewayBroadcastPacket(packets.packets()[0]).size(), kBroadcastMaxDatagram);

    packets.reset();
    for (int i = 0; i < 81; ++i)
        ASSERT_TRUE(packets.add({kBroadcastKindDM, 1, 0.0f, 1}));
    ASSERT_EQ(packets.packets().size(), 2u);
    EXPECT_EQ(packets.packets()[0].entries.size(), 80u) << "2 + 80 x 6 = 482";

    packets.reset();
    // Fills 15 packets to exactly 482 bytes, so that not even a 6-byte DM entry finds room
    // afterwards.
    for (int i = 0; i < 15 * 60; ++i)
        ASSERT_TRUE(packets.add({kBroadcastKindAM, 1, 0.0f, 0}));
    EXPECT_FALSE(packets.add({kBroadcastKindAM, 2, 0.0f, 0})) << "past 15 packets the entry is dropped";
    EXPECT_FALSE(packets.add({kBroadcastKindDM, 2, 0.0f, 0}));
    // A refused entry must not open a sixteenth packet.
    EXPECT_EQ(packets.packets().size(), 15u);
    EXPECT_FALSE(packets.add({3, 2, 0.0f, 0}));
    packets.reset();
    EXPECT_TRUE(packets.empty());
    EXPECT_TRUE(packets.add({kBroadcastKindAM, 2, 0.0f, 0})) << "a reset makes room again";
}
