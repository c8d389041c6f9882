// The network state supervision: the silence counters of the own mode, the status datagrams it
// takes and those it refuses, the copy of another program's status area, and the switch between
// the two sources with the lock "NetStateThreadRun".
#include "platform/lock/file_lock.h"
#include "platform/net/net.h"
#include "platform/shm/shm.h"
#include "protocol/station_status_datagram.h"
#include "simulator/veldix/core/network_supervision.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"

#include <gtest/gtest.h>

namespace dcs::veldix {
namespace {

using testing::eventually;

// The first octet is in the highest byte: 0A is 10, D4 is 212 and 05 is 5. The third octet decides
// the network, 212 for A and D5, 213, for B.
constexpr std::uint32_t kPeer = 0x0A00D405;  // 10.0.212.5: network A
constexpr std::uint32_t kPeerB = 0x0A00D505; // 10.0.213.5: network B

struct Supervision : ::testing::Test {
    Supervision()
    {
        addresses.update([](simulator::ControllerAddresses& a) {
            a.controllerAddress = a.peerAddress = "10.0.212.5";
            a.networkA = 212;
            a.networkB = 213;
        });
    }
    // The default port 0 lets the system choose a free one, so tests do not collide; statusPort()
    // tells which. The result refers to members of the fixture and must not outlive it.
    NetworkSupervision make(SupervisionPorts ports = {0})
    {
        return NetworkSupervision(log, addresses, [this] { return stations; },
                                  [this](const std::string& t) { title = t; }, ports);
    }

    testing::ProgramFolder folder; // its own lock and memory prefix
    StreamLog log;
    simulator::AddressBook addresses;
    std::vector<StationAddressText> stations{{3, "10.0.212.3"}, {1, "10.0.212.1"}, {7, "10.0.212.7"}};
    std::string title;
};

// A kind-1 report of `station` in one piece.
Bytes report(std::int32_t station, std::int32_t kind = 1)
{
    Bytes words(24, 0);
    // The kind is the first word of the 24-byte body. A body this small fits one piece, so piece 0
    // is the whole report.
    storeLE<std::int32_t>(words.data(), kind);
    return protocol::encodeStationReport(station, words).at(0);
}

TEST(StationTables, SilenceCountersAgeTheNetworksAndTheStation)
{
    StationStateTables t;
    t.InitStationStates(std::vector<StationAddressText>{{5, "x"}});
    const std::vector<std::int32_t> list{5};
    // The sender's network 212 is compared with A = 212 and B = 213, so only A counts as heard.
    t.TakeStationReport(5, "10.0.212.5", 212, 212, 213); // network A only
    t.NetStateTick(list);
    auto r = t.published(5);
    EXPECT_EQ(r.MasterNetA, 1);
    EXPECT_EQ(r.MasterNetB, 0);
    EXPECT_EQ(r.Online, 1);
    // Each tick without a report adds to the silence. A network holds through three ticks and
    // drops at the fourth; the station itself holds through six and drops at the seventh.
    for (int tick = 2; tick <= 3; ++tick)
        t.NetStateTick(list);
    EXPECT_EQ(t.published(5).MasterNetA, 1); // three silent ticks
    t.NetStateTick(list);
    EXPECT_EQ(t.published(5).MasterNetA, 0); // four
    EXPECT_EQ(t.published(5).Online, 1);
    for (int tick = 5; tick <= 6; ++tick)
        t.NetStateTick(list);
    EXPECT_EQ(t.published(5).Online, 1);
    t.NetStateTick(list);
    r = t.published(5);
    EXPECT_EQ(r.Online, 0); // seven
    // The network's counter stays at its limit of 4 although seven ticks have passed.
    EXPECT_EQ(r.NetASilence, 4);
    EXPECT_EQ(r.OnlineSilence, 7);
    // Station 50 is online without a word from it; 101 has no record and reads offline.
    EXPECT_EQ(t.published(50).Online, 1);
    EXPECT_EQ(t.published(50).MasterNetB, 1);
    EXPECT_EQ(t.published(101).Online, 0);
}

TEST_F(Supervision, TakesKindOneReportsFromThePeerOnly)
{
    auto s = make();
    // OnReceive only takes the report in; the published record changes with the tick that follows.
    EXPECT_TRUE(s.OnReceive(report(3), kPeer));
    s.NetStateTick();
    auto r = s.tables().published(3);
    EXPECT_EQ(r.Online, 1);
    EXPECT_EQ(r.MasterNetA, 1);
    EXPECT_EQ(r.MasterNetB, 0);
    EXPECT_EQ(r.AddressText, "10.0.212.5");

    // The peer is 10.0.212.5: 10.0.213.5 is another sender.
    Bytes negativeIndex = report(1);
    // The header is four words: the magic at 0, the station at 4, the number of pieces at 8 and
    // the index of this piece at 12.
    storeLE<std::int32_t>(negativeIndex.data() + 12, -1);
    Bytes tooLong(16, 0); // three pieces whose last ends beyond 2000 bytes
    storeLE<std::int32_t>(tooLong.data(), protocol::kStationStatusMagic);
    storeLE<std::int32_t>(tooLong.data() + 4, 1);
    storeLE<std::int32_t>(tooLong.data() + 8, 3);
    storeLE<std::int32_t>(tooLong.data() + 12, 2);
    tooLong.resize(16 + 100, 0);
    // The hand-made piece has a valid magic, kind 1 and a trailer in its last four bytes, so that
    // its place beyond the 2000 bytes is the ground for refusing it.
    storeLE<std::int32_t>(tooLong.data() + 16, 1);
    storeLE<std::int32_t>(tooLong.data() + tooLong.size() - 4, protocol::kStationStatusTrailer);
    Bytes marker = report(1);
    storeLE<std::int32_t>(marker.data(), 1972);
    const struct {
        const char* what;
        Bytes datagram;
        std::uint32_t sender;
    } refused[] = {
        {"another sender", report(1), kPeerB},
        {"negative piece index", negativeIndex, kPeer},
        {"shorter than its header", Bytes{0x19, 0x1E, 0, 0, 1, 0, 0, 0, 1, 0}, kPeer},
        {"beyond 2000 bytes", tooLong, kPeer},
        {"marker 1972", marker, kPeer},
        {"kind 2", report(1, 2), kPeer},
        {"station 101", report(101), kPeer},
    };
    // The rows share one supervision, so a refused datagram must also leave nothing behind that a
    // later one could complete. Station 1 has to stay offline after each tick.
    for (const auto& c : refused) {
        EXPECT_FALSE(s.OnReceive(c.datagram, c.sender)) << c.what;
        s.NetStateTick();
        EXPECT_EQ(s.tables().published(1).Online, 0) << c.what;
    }
}

TEST_F(Supervision, OwnModeListensOnItsStatusSocket)
{
    auto s = make();
    addresses.update([](simulator::ControllerAddresses& a) { a.peerAddress = "127.0.0.1"; a.networkA = 0; });
    s.AfterDatabaseRead();
    ASSERT_EQ(s.source(), NetworkSupervision::Source::Own);
    ASSERT_TRUE(s.ownThreadRunning());
    ASSERT_NE(s.statusPort(), 0);
    UdpSocket out = UdpSocket::sender();
    ASSERT_TRUE(eventually([&] {
        // The report is sent again at each try, because UDP promises no delivery and the state
        // shows only after the own thread's next tick. The test makes no tick itself.
        out.sendTo({kLoopback, s.statusPort()}, report(7));
        return s.tables().published(7).Online == 1;
    }));
    EXPECT_EQ(s.tables().published(7).MasterNetA, 1);
    s.Stop();
    EXPECT_FALSE(s.ownThreadRunning());
}

// The status area's bytes: the header, then blocks of 12 words, 2N card words and 3 words.
Bytes statusArea(const std::vector<std::array<std::int32_t, 12>>& blocks)
{
    Bytes area(protocol::kNetworkStateAreaSize, 0);
    // The blocks start behind the 8-byte header and differ in length. Word 11 is the card count N,
    // and a block takes 4 * (15 + 2N) bytes: 60 for no cards, 76 for two. One wrong count would
    // shift all later blocks.
    std::size_t at = 8;
    for (const auto& b : blocks) {
        for (std::size_t w = 0; w < 12; ++w)
            storeLE<std::int32_t>(area.data() + at + 4 * w, b[w]);
        at += 4 * (15 + 2 * static_cast<std::size_t>(b[11]));
    }
    return area;
}

TEST_F(Supervision, CopiesTheStatusAreaUntilABlockOutsideTheLayout)
{
    // Stations 3, 1, 7 with card counts 0, 2 and 61.
    const Bytes area = statusArea({{3, 1, 2, 3, 1, 0, 1, -1, -1, 0, 0, 0},
                                   {1, 1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 2},
                                   {7, 1, 0, 7, 1, 1, 1, 1, 1, 0, 0, 61}});
    StationStateTables t;
    const std::vector<std::int32_t> list{3, 1, 7};
    // Two blocks are copied; the third, with its count of 61, ends the copying.
    EXPECT_EQ(CopyStationStates(area, list, t), 2u);
    const auto r3 = t.published(3);
    EXPECT_EQ(r3.StationNo, 3);
    EXPECT_EQ(r3.MasterState, 1);
    EXPECT_EQ(r3.StandbyState, 2);
    EXPECT_EQ(r3.MasterAddress, 3);
    EXPECT_EQ(r3.MasterNetA, 1);
    EXPECT_EQ(r3.MasterNetB, 0);
    EXPECT_EQ(r3.Online, 1);
    EXPECT_EQ(r3.StandbyNetA, -1);
    const auto r1 = t.published(1);
    EXPECT_EQ(r1.MasterNetB, 1);
    EXPECT_EQ(r1.StandbyNetB, 1);
    // The block itself says online, so reading offline here shows that nothing of it was taken.
    EXPECT_EQ(t.published(7).Online, 0); // the block of 61 cards is not read
    // A short view is never read beyond.
    StationStateTables shortOne;
    // 8 header bytes, the 60 of station 3 and 20 of the 76 that station 1 needs: only the first
    // block is complete, so one is copied.
    EXPECT_EQ(CopyStationStates(ByteView(area).first(8 + 60 + 20), list, shortOne), 1u);
}

TEST_F(Supervision, SwitchesBetweenTheSharedAreaAndItsOwnThread)
{
    auto s = make();
    // Holding this lock plays the part of another program that runs the supervision. It decides
    // the source: taken means the shared area, free means the own thread.
    auto holder = FileLock::tryAcquire(namedLockPath(kNetStateLockName));
    ASSERT_TRUE(holder);
    const Bytes area = statusArea({{3, 1, 2, 3, 1, 1, 1, 1, 1, 0, 0, 0},
                                   {1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 2},
                                   {7, 1, 0, 7, 1, 1, 1, 1, 1, 0, 0, 61}});
    auto memory = SharedMemory::createOrOpen(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize);
    std::copy(area.begin(), area.end(), memory.data());

    // The tick chooses the source and sets the title; the states are copied only by OnNSGetData
    // below.
    s.OnSupervisionTick();
    EXPECT_EQ(title, kSharedTitle);
    EXPECT_EQ(s.source(), NetworkSupervision::Source::Shared);
    EXPECT_FALSE(s.ownThreadRunning());
    s.OnNSGetData();
    EXPECT_EQ(s.tables().published(3).Online, 1);
    EXPECT_EQ(s.tables().published(1).MasterNetA, 1);
    EXPECT_EQ(s.tables().published(7).Online, 0);

    // With the lock free, the next tick takes the supervision over: title, source and thread
    // change together.
    holder.reset(); // the other program ends
    s.OnSupervisionTick();
    EXPECT_EQ(title, kOwnTitle);
    EXPECT_EQ(s.source(), NetworkSupervision::Source::Own);
    EXPECT_TRUE(s.ownThreadRunning());
    SharedMemory::remove(protocol::kNetworkStateAreaName);
}

} // namespace
} // namespace dcs::veldix
