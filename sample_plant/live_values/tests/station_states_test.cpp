// The published station states: online while reports arrive within three seconds, the networks by
// the sender's third octet (loopback counts for both), the partner's words and redundancy state of
// a station whose partner n + 50 is in the database, and the area as Dovo and Nexlo read it.
#include "protocol/controller_status_datagram.h"
#include "protocol/station_status_datagram.h"
#include "sample_plant/live_values/station_states.h"
#include "pointdb/point_database.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::livevalues;
using namespace std::chrono_literals;

namespace {

// Stations enter the node list in the order given, and the blocks come out in that order. The
// third octet of the network address, 3, is what makes 10.20.3.x network A in these tests;
// 10.20.4.x is network B.
PointDatabase Plant(std::initializer_list<std::pair<int, const char*>> nodes)
{
    PointDatabase db;
    db.networkAddress = "10.20.3.0";
    for (const auto& [station, address] : nodes) {
        auto n = std::make_shared<CNodeProp>();
        n->m_station = station;
        n->m_address = address;
        db.listNodeProp.AddTail(n);
    }
    return db;
}

// The same six words for every station, so differences between the expected blocks come from the
// station, the sender address and the time only.
Bytes StationReport(int station)
{
    Bytes out;
    protocol::encodeStationStatusPacket(out, {station, {1, 2, 1, 1, 0, 1}});
    return out;
}

Bytes RunState(int station)
{
    Bytes out;
    protocol::encodeControllerStatusPacket(out, {station, true});
    return out;
}

// Sender addresses as numbers with the first octet highest: 0x0A.0x14.0x03.0x07. The last octet,
// 7, belongs to no station in these tests, so the station has to come from the datagram and the
// sender only decides the network.
constexpr std::uint32_t kNetA = 0x0A140307; // 10.20.3.7
constexpr std::uint32_t kNetB = 0x0A140407; // 10.20.4.7
constexpr std::uint32_t kOther = 0x0A140907; // 10.20.9.7
constexpr std::uint32_t kLoopback = 0x7F000001;

// Times are handed to each call, so the three-second limit is tested without waiting. A default
// SteadyTime lies 100 s before t0, far outside that limit.
const SteadyTime t0 = SteadyTime{} + 100s;

// A block as the writer publishes it: master unit in state 2 while online (else -1), the standby
// unit -1 with its networks -1 unless `standby` says otherwise, CAN A and B by `online`, no cards
// and the link normal.
protocol::NetworkStateBlock Block(std::int32_t station, std::int32_t address, std::int32_t netA, std::int32_t netB,
                                  std::int32_t online, std::int32_t standby = -1, std::int32_t standbyA = -1,
                                  std::int32_t standbyB = -1)
{
    protocol::NetworkStateBlock b;
    b.station = station;
    b.word1 = online ? 2 : -1;
    b.redundancy = standby;
    b.addressNumber = address;
    b.networkA = netA;
    b.networkB = netB;
    b.online = online;
    b.partnerNetworkA = standbyA;
    b.partnerNetworkB = standbyB;
    b.canA = b.canB = online;
    b.linkState = 1;
    return b;
}

TEST(LiveValueStationStates, OnlineWhileReportsArriveAndByNetwork)
{
    // The database is a temporary that is gone after this line, so StationStates must copy what it
    // needs in its constructor.
    StationStates s(Plant({{1, "10.20.3.1"}, {2, "10.20.3.2"}, {3, "10.20.3.3"}}));
    ASSERT_EQ(s.blocks().size(), 3u);
    EXPECT_EQ(s.blocks()[0], Block(1, 1, 0, 0, 0)) << "offline at first";

    EXPECT_TRUE(s.TakeStationStatus(StationReport(1), kNetA, t0));
    // A run-state report alone brings station 2 online, with the same master state as a station
    // status report gives.
    EXPECT_TRUE(s.TakeControllerStatus(RunState(2), kNetB, t0));
    EXPECT_TRUE(s.TakeStationStatus(StationReport(3), kLoopback, t0));
    EXPECT_TRUE(s.Update(t0 + 2900ms));
    EXPECT_EQ(s.blocks()[0], Block(1, 1, 1, 0, 1));
    EXPECT_EQ(s.blocks()[1], Block(2, 2, 0, 1, 1));
    EXPECT_EQ(s.blocks()[2], Block(3, 3, 1, 1, 1));
    // Station 1 is heard only on A and station 2 only on B, yet both header words are 1: a network
    // need not reach every station to count.
    EXPECT_EQ(s.header(), (protocol::NetworkStateHeader{1, 1}));
    // Update returns whether a block changed, not whether a station is online. The writer uses
    // this result to publish at once.
    EXPECT_FALSE(s.Update(t0 + 2950ms)) << "nothing changed";

    // A report from another network keeps the station online without either network.
    EXPECT_TRUE(s.TakeStationStatus(StationReport(1), kOther, t0 + 2s));
    // At t0 + 3s the reports of stations 2 and 3 are exactly three seconds old, which already
    // counts as too old. Station 1 has a report only one second old, but its network A report
    // dates from t0 and no longer counts.
    EXPECT_TRUE(s.Update(t0 + 3s));
    EXPECT_EQ(s.blocks()[0].online, 1);
    EXPECT_EQ(s.blocks()[0].networkA, 0);
    EXPECT_EQ(s.blocks()[1].online, 0) << "three seconds without a report";
    EXPECT_EQ(s.blocks()[2].online, 0);

    // Station 1 is still online here, so Withdraw has to clear it at once without waiting for its
    // reports to age.
    s.Withdraw();
    for (const auto& b : s.blocks())
        EXPECT_EQ(b.online + b.networkA + b.networkB, 0) << b.station;
    EXPECT_EQ(s.header(), (protocol::NetworkStateHeader{0, 0}));
}

TEST(LiveValueStationStates, PartnerWordsAndRedundancy)
{
    StationStates s(Plant({{1, "10.20.3.1"}, {51, "10.20.3.51"}, {2, "10.20.3.2"}}));
    ASSERT_EQ(s.blocks().size(), 3u);
    // 1 + 50 = 51 is in the database, so station 1 is marked as a pair before any report arrives.
    // Station 2 would need 52.
    EXPECT_EQ(s.blocks()[0].redundancy, protocol::kRedundantPair);
    EXPECT_EQ(s.blocks()[1].redundancy, -1) << "the partner itself has no partner n + 50";
    EXPECT_EQ(s.blocks()[2].redundancy, -1);
    EXPECT_EQ(s.blocks()[2].partnerNetworkA, -1);

    s.TakeStationStatus(StationReport(51), kNetB, t0);
    s.Update(t0 + 1s);
    // Only 51 has reported, on network B. Station 1 is online with address number 51, its own
    // networks stay 0, and the partner's words show state 2 with A 0 and B 1.
    EXPECT_EQ(s.blocks()[0], Block(1, 51, 0, 0, 1, 2, 0, 1))
        << "the partner carries station 1 while its main unit is silent";
    EXPECT_EQ(s.blocks()[1], Block(51, 51, 0, 1, 1));

    s.TakeStationStatus(StationReport(1), kNetA, t0 + 1s);
    s.Update(t0 + 2s);
    // Station 1's own report brings back address number 1 and network A. The partner's report is
    // two seconds old, still valid, so its words stay.
    EXPECT_EQ(s.blocks()[0], Block(1, 1, 1, 0, 1, 2, 0, 1));
}

TEST(LiveValueStationStates, CardsOfTheDatabaseAndOperatorStations)
{
    PointDatabase db = Plant({{1, "10.20.3.1"}, {2, "10.20.3.2"}});
    // The cards of station 2 are listed with station 1's card between them. Each block has to
    // collect its own cards and keep their list order: 0x21, then 0x22.
    for (const auto& [station, key] : {std::pair{2, 0x21}, std::pair{1, 0x11}, std::pair{2, 0x22}}) {
        auto card = std::make_shared<CCardProp>();
        card->m_station = station;
        card->m_word1 = key;
        db.listCardProp.AddTail(card);
    }
    db.listOSNodeProp.AddTail(std::make_shared<COSNodeProp>());
    StationStates s(db);
    EXPECT_EQ(s.blocks()[1].itemCount, 2);
    EXPECT_EQ(s.blocks()[1].cards, (std::vector<protocol::NetworkStateCard>{{0x21, 0x1D}, {0x22, 0x1D}}));
    EXPECT_EQ(s.blocks()[0].cards, (std::vector<protocol::NetworkStateCard>{{0x11, 0x1D}}));
    ASSERT_EQ(s.operatorStations().size(), 1u);
    EXPECT_EQ(s.operatorStations()[0], (protocol::OperatorStationState{0, 0, 0, 3, 0, 4}));

    // Read back as the diagnosis display walks it: blocks of 60 + 8n bytes, then the station.
    Bytes area(protocol::kNetworkStateAreaSize, 0xAA);
    s.Write(area);
    protocol::NetworkStateWalk walk(area);
    EXPECT_EQ(walk.next(), s.blocks()[0]);
    EXPECT_EQ(walk.next(), s.blocks()[1]);
    // 8 bytes of header, 60 + 8 for station 1 with one card and 60 + 16 for station 2 with two:
    // the operator station's record starts at 152.
    EXPECT_EQ(walk.offset(), 8u + 68 + 76);
    EXPECT_EQ(protocol::decodeOperatorStationState(area, walk.offset()), s.operatorStations()[0]);
}

TEST(LiveValueStationStates, RefusesWhatIsNoReport)
{
    StationStates s(Plant({{1, "10.20.3.1"}}));
    Bytes shortReport = StationReport(1);
    shortReport.pop_back();
    EXPECT_FALSE(s.TakeStationStatus(shortReport, kNetA, t0));
    EXPECT_FALSE(s.TakeStationStatus(StationReport(0), kNetA, t0));
    EXPECT_FALSE(s.TakeStationStatus(StationReport(101), kNetA, t0));
    // Each method has to refuse the other's format, or a datagram on the wrong port could bring a
    // station online.
    EXPECT_FALSE(s.TakeControllerStatus(StationReport(1), kNetA, t0)) << "a station report on the run-state port";
    EXPECT_FALSE(s.TakeStationStatus(RunState(1), kNetA, t0));
    // None of the refused datagrams may leave a trace, so there is no change to report even at the
    // very time they came in.
    EXPECT_FALSE(s.Update(t0));
    EXPECT_EQ(s.blocks()[0].online, 0);
}

TEST(LiveValueStationStates, AreaReadAsItIsWritten)
{
    StationStates s(Plant({{1, "10.20.3.1"}, {2, "10.20.3.2"}}));
    s.TakeStationStatus(StationReport(2), kNetA, t0);
    s.Update(t0);
    Bytes area(protocol::kNetworkStateAreaSize, 0xAA);
    s.Write(area);
    protocol::NetworkStateWalk walk(area);
    EXPECT_EQ(walk.next(), s.blocks()[0]);
    EXPECT_EQ(walk.next(), s.blocks()[1]);
    EXPECT_EQ(protocol::decodeNetworkStateHeader(area), s.header());

    // An area too small for every block takes the blocks that fit.
    Bytes small(8 + 60 + 59, 0xAA);
    // Header and first block take 68 of the 127 bytes. The 59 that remain are one short of the
    // second block, which is left out whole, and the walk ends after the first.
    s.Write(small);
    protocol::NetworkStateWalk cut(small);
    EXPECT_EQ(cut.next(), s.blocks()[0]);
    EXPECT_FALSE(cut.next());
}

} // namespace
