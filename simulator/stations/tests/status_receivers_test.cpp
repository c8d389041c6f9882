// The status datagrams as Nexlo takes them, against pieces written out by hand: whole reports in
// one or two pieces, pieces of other kinds, indexes, sizes and totals, other stations and other
// senders; and the controller status datagram with flags of every value.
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

// A piece of kind `kind` in place of 7657.
Bytes ofKind(std::int32_t kind, Bytes b)
{
    storeLE<std::int32_t>(b.data(), kind);
    return b;
}

TEST_F(NexloStatusReceivers, PiecesAreTakenAsTheControllersOfEveryBuildSendThem)
{
    const Bytes data980(980, 0);
    Bytes cutTrailer = piece(5, 1, 0, stationReport());
    cutTrailer.resize(cutTrailer.size() - 2);
    struct Case {
        const char* name;
        std::vector<Bytes> datagrams;
        std::uint32_t sender;
        bool taken; // the last datagram completes a report of station 5
    };
    const std::vector<Case> cases = {
        {"another kind than 7657", {ofKind(7000, piece(5, 1, 0, stationReport()))}, kPeer, true},
        {"kind 1972", {ofKind(1972, piece(5, 1, 0, stationReport()))}, kPeer, false},
        {"other sender", {piece(5, 1, 0, stationReport())}, kOther, false},
        {"index beyond the count", {piece(5, 2, 5, stationReport())}, kPeer, false},
        {"negative index", {piece(5, 2, -1, stationReport())}, kPeer, false},
        {"count of zero", {piece(5, 0, 0, stationReport())}, kPeer, false},
        {"station 0", {piece(0, 1, 0, stationReport())}, kPeer, false},
        {"station 101", {piece(101, 1, 0, stationReport())}, kPeer, false},
        {"shorter than head and trailer", {Bytes(19, 0)}, kPeer, false},
        // What the trailer holds is not read: the bytes in front of the last four are the piece's.
        {"cut trailer", {cutTrailer}, kPeer, true},
        {"last piece longer than 980 bytes", {piece(5, 1, 0, stationReport(990))}, kPeer, true},
        {"first piece shorter than 980 bytes", {piece(5, 2, 0, stationReport()), piece(5, 2, 1, Bytes(8, 0))}, kPeer,
         true},
        {"pieces beyond 2000 bytes are cut",
         {piece(5, 3, 0, stationReport(980)), piece(5, 3, 1, data980), piece(5, 3, 2, Bytes(100, 0))}, kPeer, true},
    };
    for (const Case& c : cases) {
        StationStateTable fresh;
        StationStatusReceiver r{fresh, addresses};
        bool taken = false;
        for (const Bytes& d : c.datagrams)
            taken = r.OnDatagram(d, c.sender);
        EXPECT_EQ(taken, c.taken) << c.name;
        EXPECT_EQ(fresh.working(5).stationAge, c.taken ? 0 : 7) << c.name;
        EXPECT_EQ(fresh.working(5).value, c.taken ? 2 : -1) << c.name;
    }
}

TEST_F(NexloStatusReceivers, TheFirstPieceClearsTheReportAndEachPieceGoesToItsPlace)
{
    // Report of kind 2 across two pieces: bytes 12, 16, 20 in the first; a second report whose
    // first piece holds only zeros clears what the first left.
    Bytes first(980, 0);
    storeLE<std::int32_t>(first.data(), 2);
    storeLE<std::int32_t>(first.data() + 12, 33);
    storeLE<std::int32_t>(first.data() + 20, 44);
    EXPECT_FALSE(receiver.OnDatagram(piece(6, 2, 0, first), kPeer));
    EXPECT_TRUE(receiver.OnDatagram(piece(6, 2, 1, Bytes(4, 0)), kPeer));
    EXPECT_EQ(states.working(6).secondValue, 33);
    EXPECT_EQ(states.working(6).block[2], 44);

    Bytes zeros(980, 0);
    storeLE<std::int32_t>(zeros.data(), 2);
    EXPECT_FALSE(receiver.OnDatagram(piece(6, 2, 0, zeros), kPeer));
    EXPECT_TRUE(receiver.OnDatagram(piece(6, 2, 1, Bytes(4, 0)), kPeer));
    EXPECT_EQ(states.working(6).secondValue, 0);
    EXPECT_EQ(states.working(6).block[3], 44) << "byte 20 of the report before";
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
    Bytes otherMagic = running;
    otherMagic[0] = 0x54;
    EXPECT_FALSE(TakeControllerStatus(words, otherMagic, kPeer, addresses));
    EXPECT_FALSE(TakeControllerStatus(words, ByteView(running).first(17), kPeer, addresses));
}

TEST_F(NexloStatusReceivers, ControllerStatusReadsOnlyTheFlagsAndTakesOneForOn)
{
    // Flags 2, 1, 0, 1, -1 at offsets 8 to 16; length field, trailer and the bytes behind them are
    // not what a controller of this build writes.
    const Bytes datagram = {0x53, 0x08, 99, 0, 3, 0, 0, 0, 2, 0, 1, 0, 0, 0, 1, 0, 0xFF, 0xFF, 0, 0, 7, 7};
    StationStatusWords words;
    ASSERT_TRUE(TakeControllerStatus(words, datagram, kPeer, addresses));
    EXPECT_EQ(words.runState(3), 0) << "a flag of 2 sets its word to 0";
    EXPECT_EQ(words.word(3, 1), 4);
    EXPECT_EQ(words.word(3, 2), 0);
    EXPECT_EQ(words.word(3, 3), 4);
    EXPECT_EQ(words.word(3, 4), 0);
    // The 18 bytes up to the last flag are enough.
    EXPECT_TRUE(TakeControllerStatus(words, ByteView(datagram).first(18), kPeer, addresses));
}

} // namespace
} // namespace dcs::simulator
