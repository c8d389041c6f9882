/*
 * Feeds hand-built bytes to both halves of input reception: parseIoPacket checks a packet's head
 * and writes its record values into point tables, and InputAssembler joins datagram pieces into
 * one packet. The parser cases check the returned record count and then the point states. The
 * assembler cases depend on call order, since each add builds on what the earlier calls left
 * behind.
 */
#include "controller/testing/point_tables_fixture.h"

#include "controller/commands/input_datagrams.h"

#include <gtest/gtest.h>

using namespace dcs::controller;

namespace {

// Grows records and states together, because a point's state sits at the same index as its record.
template <class Table>
void addPoint(Table& t, std::int32_t id, std::int32_t flags = 0)
{
    t.records.emplace_back();
    t.records.back().pointId = id;
    t.states.emplace_back();
    t.states.back().flags = flags;
}

TEST(InputDatagrams, RecordsWrittenByKind)
{
    PointTables p;
    p.stationNumber = 3;
    addPoint(p.ai, 1);
    addPoint(p.ai, 2, kHoldBit);
    addPoint(p.tc, 5);
    addPoint(p.rt, 6);
    addPoint(p.rt, 6);
    addPoint(p.di, 7);
    // Written byte by byte: magic 7698, station 3, count 22, 6 records.
    const dcs::Bytes packet = {
        0x12, 0x1E, 3, 0, 50, 0, 6, 0,
        0, 0, 5, 0, 0x00, 0x00, 0x20, 0x41,   // kind 0, number 5: only a TC point has it -> 10.0
        0, 0, 2, 0, 0x00, 0x00, 0x80, 0x3F,   // held AI 2: kept
        9, 0, 1, 0,                           // kind 9: no value, 4 bytes
        0, 0, 1, 0, 0x00, 0x00, 0xC0, 0x3F,   // AI 1 -> 1.5
        2, 0, 6, 0, 0x00, 0x00, 0x40, 0x40,   // both RT 6 -> 3.0
        4, 0, 7, 0, 1, 0,                     // DI 7 -> 1
        0xD2, 0x04};                          // end word, not read
    // The held AI 2 and the valueless kind 9 count too: the result is the number of records read,
    // not of values changed.
    EXPECT_EQ(parseIoPacket(p, packet), 6u);
    EXPECT_EQ(p.tc.states[0].value, 10.0);
    EXPECT_EQ(p.ai.states[1].value, 0.0);
    EXPECT_EQ(p.ai.states[0].value, 1.5);
    EXPECT_EQ(p.rt.states[0].value, 3.0);
    EXPECT_EQ(p.rt.states[1].value, 3.0);
    EXPECT_EQ(p.di.states[0].value, 1);
}

TEST(InputDatagrams, PacketsThatDoNotFit)
{
    PointTables p;
    p.stationNumber = 3;
    addPoint(p.ai, 1);
    const dcs::Bytes good = {0x12, 0x1E, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0x80, 0x3F};
    dcs::Bytes otherStation = good, badMagic = good;
    otherStation[2] = 4;
    badMagic[0] = 0x13;
    EXPECT_EQ(parseIoPacket(p, otherStation), 0u);
    EXPECT_EQ(parseIoPacket(p, badMagic), 0u);
    EXPECT_EQ(p.ai.states[0].value, 0.0);
    // A count of 5 with one record and a cut second: the first is taken, parsing stops there.
    dcs::Bytes lying = good;
    lying[6] = 5;
    // Five more bytes are fewer than the eight an AI record needs, so the second record is not
    // taken.
    lying.insert(lying.end(), {0, 0, 1, 0, 0});
    EXPECT_EQ(parseIoPacket(p, lying), 1u);
    EXPECT_EQ(p.ai.states[0].value, 1.0);
    // Seven bytes are one short of the eight-byte head.
    EXPECT_EQ(parseIoPacket(p, dcs::ByteView(good).first(7)), 0u);
}

TEST(InputDatagrams, PiecesOfAThousandBytesAreJoined)
{
    InputAssembler a;
    const dcs::Bytes piece(1000, 1), tail(200, 2);
    EXPECT_EQ(a.add(piece), InputAssembler::Result::Open);
    // A piece under 1000 bytes ends the packet: 1000 + 200 = 1200, and the next add starts afresh.
    ASSERT_EQ(a.add(tail), InputAssembler::Result::Complete);
    EXPECT_EQ(a.packet().size(), 1200u);
    EXPECT_EQ(a.packet()[1199], 2);
    ASSERT_EQ(a.add(dcs::Bytes(999, 3)), InputAssembler::Result::Complete);
    EXPECT_EQ(a.packet().size(), 999u);
}

TEST(InputDatagrams, APacketBeyondTheBufferIsDroppedWhole)
{
    InputAssembler a;
    const dcs::Bytes piece(1000, 1);
    // 20000 bytes still fit; the 21st full piece overflows, and dropping lasts until a short piece
    // has ended that packet.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.add(piece), InputAssembler::Result::Open);
    EXPECT_EQ(a.add(piece), InputAssembler::Result::Dropped);
    EXPECT_EQ(a.add(piece), InputAssembler::Result::Dropped) << "its further pieces too";
    EXPECT_EQ(a.add(dcs::Bytes(10, 1)), InputAssembler::Result::Dropped) << "its last piece";
    ASSERT_EQ(a.add(dcs::Bytes(12, 5)), InputAssembler::Result::Complete) << "the next packet is whole again";
    EXPECT_EQ(a.packet().size(), 12u);
}

} // namespace
