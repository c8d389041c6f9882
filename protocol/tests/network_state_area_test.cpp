// The station and network state area against bytes written out word by word: the walk over blocks
// with and without items, its ends (a block passing the view, a negative count, stations 0 and
// 101), and the writer's bytes.
#include "protocol/network_state_area.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace dcs::protocol;

namespace {

// One block word by word: station, word 1, redundancy, address number, networks A and B, online,
// partner's networks A and B, two unread words, n, n items and 12 bytes.
void block(dcs::ByteWriter& w, std::int32_t station, std::int32_t items, std::int32_t online = 1)
{
    for (std::int32_t v : {station, 77, 2, station + 10, 1, 0, online, 1, 0, 55, 66, items})
        w.i32(v);
    for (std::int32_t i = 0; i < items; ++i) {
        w.i32(-1);
        w.i32(-2);
    }
    w.zeros(12);
}

NetworkStateBlock expected(std::int32_t station, std::int32_t items, std::int32_t online = 1)
{
    return {station, 77, 2, station + 10, 1, 0, online, 1, 0, items};
}

std::vector<NetworkStateBlock> walkAll(dcs::ByteView area, DecodeError* error = nullptr)
{
    NetworkStateWalk walk(area);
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
    dcs::Bytes fixture = w.take();
    // The writer leaves the unread words and the items zero.
    for (std::size_t at : {8u + 36, 8u + 40, 68u + 36, 68u + 40, 68u + 48, 68u + 52})
        dcs::storeLE<std::int32_t>(fixture.data() + at, 0);

    dcs::Bytes area(dcs::protocol::kNetworkStateAreaSize, 0xEE);
    NetworkStateBlock first = expected(1, 0), second = expected(2, 1);
    const std::vector blocks{first, second};
    const std::size_t written = encodeNetworkState(area, {1, 1}, blocks);
    ASSERT_EQ(written, fixture.size());
    EXPECT_EQ(dcs::Bytes(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(written)), fixture);
    EXPECT_EQ(area[written], 0xEE) << "nothing written after the last block";

    dcs::Bytes small(8 + 60 + 67);
    EXPECT_THROW(encodeNetworkState(small, {}, blocks), std::invalid_argument);
    second.itemCount = -1;
    EXPECT_THROW(encodeNetworkState(area, {}, std::vector{second}), std::invalid_argument);
}

} // namespace
