// The station and network state area against bytes written out word by word: the walk over blocks
// with and without card pairs, its ends (a block passing the view, a negative count, stations 0 and
// 101, or these given to the reader), the operator stations after the blocks, and the writer's
// bytes.
#include "protocol/network_state_area.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace dcs::protocol;

namespace {

// One block word by word: station, master state, standby state, address number, networks A and
// B, online, standby networks A and B, CAN A and B, n, n card pairs {0x100 + i, 0x1D}, the two
// file-difference words and the link state.
void block(dcs::ByteWriter& w, std::int32_t station, std::int32_t items, std::int32_t online = 1)
{
    for (std::int32_t v : {station, 77, 2, station + 10, 1, 0, online, 1, 0, 55, 66, items})
        w.i32(v);
    for (std::int32_t i = 0; i < items; ++i) {
        w.i32(0x100 + i);
        w.i32(0x1D);
    }
    for (std::int32_t v : {3, 1, -1})
        w.i32(v);
}

NetworkStateBlock expected(std::int32_t station, std::int32_t items, std::int32_t online = 1)
{
    NetworkStateBlock b{station, 77, 2, station + 10, 1, 0, online, 1, 0, items, 55, 66, {}, 3, 1, -1};
    for (std::int32_t i = 0; i < items; ++i)
        b.cards.push_back({0x100 + i, 0x1D});
    return b;
}

std::vector<NetworkStateBlock> walkAll(dcs::ByteView area, DecodeError* error = nullptr,
                                       StationNumberCheck check = StationNumberCheck::EndWalk)
{
    NetworkStateWalk walk(area, check);
    std::vector<NetworkStateBlock> out;
    while (auto b = walk.next())
        out.push_back(*b);
    if (error)
        *error = walk.error();
    return out;
}

TEST(NetworkStateArea, WalksBlocksWithAndWithoutItems)
{
    dcs::ByteWriter w;
    w.i32(1); // network A in use
    w.i32(0);
    block(w, 3, 0);
    block(w, 1, 2, 0);
    block(w, 100, 0);
    dcs::Bytes area = w.take();
    ASSERT_EQ(area.size(), 8u + 60 + 76 + 60);
    area.resize(dcs::protocol::kNetworkStateAreaSize); // the rest of the view is zeros

    EXPECT_EQ(decodeNetworkStateHeader(area), (NetworkStateHeader{1, 0}));
    DecodeError error;
    EXPECT_EQ(walkAll(area, &error), (std::vector{expected(3, 0), expected(1, 2, 0), expected(100, 0)}));
    EXPECT_EQ(error.kind, DecodeErrorKind::BadField) << "the zeros after the last block are no station";
}

TEST(NetworkStateArea, WalkEndsWhereABlockCannotBeTaken)
{
    struct Case {
        const char* name;
        std::int32_t station;
        std::int32_t items;
        std::size_t cut; // bytes of the second block inside the view
        DecodeErrorKind kind;
    };
    const Case cases[] = {
        {"station 0", 0, 0, 60, DecodeErrorKind::BadField},
        {"station 101", 101, 0, 60, DecodeErrorKind::BadField},
        {"negative count", 2, -1, 60, DecodeErrorKind::BadField},
        {"count passing the view", 2, 1000, 60 + 8, DecodeErrorKind::Truncated},
        {"count of 2^31-1", 2, 0x7FFFFFFF, 60, DecodeErrorKind::Truncated},
        {"fixed part cut", 2, 0, 59, DecodeErrorKind::Truncated},
    };
    for (const Case& c : cases) {
        dcs::ByteWriter w;
        w.zeros(8);
        block(w, 1, 0);
        dcs::ByteWriter second;
        for (std::int32_t v : {c.station, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, c.items})
            second.i32(v);
        second.zeros(72);
        dcs::Bytes b = second.take();
        b.resize(c.cut);
        w.bytes(b);
        const dcs::Bytes area = w.take();
        DecodeError error;
        EXPECT_EQ(walkAll(area, &error), std::vector{expected(1, 0)}) << c.name;
        EXPECT_EQ(error.kind, c.kind) << c.name << ": " << error.message();
        // A reader that takes every station number gets stations 0 and 101 as blocks.
        const auto every = walkAll(area, &error, StationNumberCheck::TakeEvery);
        const bool stationCase = c.station != 2;
        ASSERT_EQ(every.size(), stationCase ? 2u : 1u) << c.name;
        if (stationCase) {
            EXPECT_EQ(every[1].station, c.station);
        }
    }
    EXPECT_TRUE(walkAll(dcs::Bytes(7)).empty()) << "a view shorter than the header";
    EXPECT_EQ(decodeNetworkStateHeader(dcs::Bytes(7)), NetworkStateHeader{});
}

TEST(NetworkStateArea, WriterPutsTheWordsWhereReadersFindThem)
{
    dcs::ByteWriter w;
    w.i32(1);
    w.i32(1);
    block(w, 1, 0);
    block(w, 2, 1);
    for (std::int32_t v : {9, 1, 1, 212, 0, 213})
        w.i32(v);
    dcs::Bytes fixture = w.take();

    dcs::Bytes area(dcs::protocol::kNetworkStateAreaSize, 0xEE);
    NetworkStateBlock first = expected(1, 0), second = expected(2, 1);
    const std::vector blocks{first, second};
    const std::vector operators{OperatorStationState{9, 1, 1, 212, 0, 213}};
    const std::size_t written = encodeNetworkState(area, {1, 1}, blocks, operators);
    ASSERT_EQ(written, fixture.size());
    EXPECT_EQ(dcs::Bytes(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(written)), fixture);
    EXPECT_EQ(area[written], 0xEE) << "nothing written after the last entry";

    // Card pairs left empty are written as zeros.
    NetworkStateBlock bare = second;
    bare.cards.clear();
    encodeNetworkState(area, {1, 1}, std::vector{bare});
    EXPECT_EQ(dcs::loadLE<std::int32_t>(area.data() + 8 + 48), 0);
    EXPECT_EQ(dcs::loadLE<std::int32_t>(area.data() + 8 + 56), 3) << "the closing words after the pairs";

    dcs::Bytes small(8 + 60 + 68 + 23);
    EXPECT_THROW(encodeNetworkState(small, {}, blocks, operators), std::invalid_argument);
    NetworkStateBlock tooMany = second;
    tooMany.itemCount = 0;
    EXPECT_THROW(encodeNetworkState(area, {}, std::vector{tooMany}), std::invalid_argument);
    second.itemCount = -1;
    EXPECT_THROW(encodeNetworkState(area, {}, std::vector{second}), std::invalid_argument);
}

TEST(NetworkStateArea, OperatorStationsFollowTheBlocks)
{
    dcs::ByteWriter w;
    w.zeros(8);
    block(w, 1, 2);
    for (std::int32_t v : {0, 1, 1, 212, 0, 213, 0, 0, 0, 0, 0, 0})
        w.i32(v);
    const dcs::Bytes area = w.take();
    NetworkStateWalk walk(area);
    ASSERT_TRUE(walk.next());
    const std::size_t at = walk.offset();
    EXPECT_EQ(at, 8u + 76);
    EXPECT_EQ(decodeOperatorStationState(area, at), (OperatorStationState{0, 1, 1, 212, 0, 213}));
    EXPECT_EQ(decodeOperatorStationState(area, at + 24), OperatorStationState{});
    EXPECT_FALSE(decodeOperatorStationState(area, at + 25)) << "an entry passing the view";
    EXPECT_FALSE(decodeOperatorStationState(area, area.size() + 100));
}

} // namespace
