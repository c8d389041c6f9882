// The status datagrams as Nexlo takes them, against pieces written out by hand: whole reports in
// one or two pieces, pieces with bad indexes, sizes or totals, other stations and other senders;
// and the controller status datagram.
#include "simulator/stations/status_receivers.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

constexpr std::uint32_t kPeer = 0x7F000001;  // 127.0.0.1
constexpr std::uint32_t kOther = 0x7F000002; // 127.0.0.2

// A piece: magic 7657, station, count, index, `data`, trailer 1215.
Bytes piece(std::int32_t station, std::int32_t count, std::int32_t index, const Bytes& data)
{
    ByteWriter w;
    w.i32(7657);
    w.i32(station);
    w.i32(count);
    w.i32(index);
    w.bytes(data);
    w.i32(1215);
    return w.take();
}

// A station report (kind 1, value 2) padded to `size` bytes.
Bytes stationReport(std::size_t size = 24)
{
    Bytes r(size, 0);
    storeLE<std::int32_t>(r.data(), 1);
    storeLE<std::int32_t>(r.data() + 4, 2);
    return r;
}

class NexloStatusReceivers : public ::testing::Test {
protected:
    NexloStatusReceivers()
    {
        addresses.update([](ControllerAddresses& a) {
            a.peerAddress = "127.0.0.1";
            a.setNetworkFrom("127.0.0.1");
        });
    }
    StationStateTable states;
    AddressBook addresses;
    StationStatusReceiver receiver{states, addresses};
};

TEST_F(NexloStatusReceivers, WholeReportsInOneOrTwoPieces)
{
    EXPECT_TRUE(receiver.OnDatagram(piece(4, 1, 0, stationReport()), kPeer));
    EXPECT_EQ(states.working(4).value, 2);
    EXPECT_EQ(states.working(4).ageA, 0); // 127.0.0.x is network A (0)

    const Bytes big = stationReport(1000);
    const Bytes first(big.begin(), big.begin() + 980);
    const Bytes rest(big.begin() + 980, big.end());
    EXPECT_FALSE(receiver.OnDatagram(piece(9, 2, 0, first), kPeer));
    // A piece of a station outside 1..100 passes over without disturbing the report.
    EXPECT_FALSE(receiver.OnDatagram(piece(101, 2, 1, rest), kPeer));
    EXPECT_TRUE(receiver.OnDatagram(piece(9, 2, 1, rest), kPeer));
    EXPECT_EQ(states.working(9).value, 2);
}

TEST_F(NexloStatusReceivers, BadPiecesAndOtherSendersAreDropped)
{
    const Bytes data980(980, 0);
    struct Case {
        const char* name;
        std::vector<Bytes> datagrams;
        std::uint32_t sender;
    };
    const std::vector<Case> cases = {
        {"other sender", {piece(5, 1, 0, stationReport())}, kOther},
        {"index beyond the count", {piece(5, 2, 5, stationReport())}, kPeer},
        {"negative index", {piece(5, 2, -1, stationReport())}, kPeer},
        {"last piece without the first", {piece(5, 2, 1, stationReport())}, kPeer},
        {"first piece shorter than 980 bytes", {piece(5, 2, 0, stationReport()), piece(5, 2, 1, stationReport())}, kPeer},
        {"piece longer than 980 bytes", {piece(5, 1, 0, stationReport(990))}, kPeer},
        {"total beyond 2000 bytes", {piece(5, 3, 0, data980), piece(5, 3, 1, data980), piece(5, 3, 2, stationReport(100))}, kPeer},
        {"count of zero", {piece(5, 0, 0, stationReport())}, kPeer},
        {"station 0", {piece(0, 1, 0, stationReport())}, kPeer},
        {"short datagram", {Bytes{0xE9, 0x1D}}, kPeer},
        {"another magic", {[] {
             Bytes b = piece(5, 1, 0, stationReport());
             storeLE<std::int32_t>(b.data(), 1972);
             return b;
         }()},
         kPeer},
        {"cut trailer", {[] {
             Bytes b = piece(5, 1, 0, stationReport());
             b.resize(b.size() - 2);
             return b;
         }()},
         kPeer},
    };
    for (const Case& c : cases) {
        for (const Bytes& d : c.datagrams)
            EXPECT_FALSE(receiver.OnDatagram(d, c.sender)) << c.name;
        EXPECT_EQ(states.working(5).stationAge, 7) << c.name;
    }
}

TEST_F(NexloStatusReceivers, ControllerStatusFromThePeerOnly)
{
    StationStatusWords words;
    const Bytes running = {0x53, 0x08, 20, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x61, 0x08};
    EXPECT_FALSE(TakeControllerStatus(words, running, kOther, addresses));
    EXPECT_EQ(words.runState(2), 0);
    EXPECT_TRUE(TakeControllerStatus(words, running, kPeer, addresses));
    EXPECT_EQ(words.runState(2), 4);
    EXPECT_EQ(words.word(2, 3), 4);

    Bytes station51 = running;
    station51[4] = 51;
    EXPECT_FALSE(TakeControllerStatus(words, station51, kPeer, addresses));
    EXPECT_FALSE(TakeControllerStatus(words, ByteView(running).first(12), kPeer, addresses));
}

} // namespace
} // namespace dcs::simulator
