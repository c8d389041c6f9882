// The point and block look-ups: the member of a point that exists (its number where the kind has
// no such member), neutral results for what is not found, the first of two equal numbers, the
// status records from the station state area, and the address helpers.
#include "station/core/point_lookups.h"
#include "station/core/station_tables.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::station;

namespace {

// Checks the point look-ups, the per-station status records and the address and block-bit helpers
// against small tables built in memory. The helper here loads nine kinds of point, two records
// each, both numbered 5 but of stations 1 and 2, and gives the live fields numbers that tell kind
// and field apart: kind 4 has state 104, status 204 and alarm time 304. The two points of a kind
// differ in value, as 20.5 and 21.5 for kind 2, so a look-up that returned the second would show.
// The station tables are filled by hand in the tests that use them.
StationPoints TwoOfEachKind()
{
    PointDatabase db;
    auto add = [](auto& list, int number, int station) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type::element_type;
        auto p = std::make_shared<T>();
        p->m_pointNumber = number;
        p->m_station = station;
        list.AddTail(p);
    };
    for (int station : {1, 2}) {
        add(db.listDataAI, 5, station), add(db.listDataTC, 5, station), add(db.listDataRT, 5, station);
        add(db.listDataAO, 5, station), add(db.listDataDI, 5, station), add(db.listDataDO, 5, station);
        add(db.listDataAM, 5, station), add(db.listDataDM, 5, station), add(db.listDataTM, 5, station);
    }
    StationPoints points;
    points.Load(db);
    for (std::size_t k = 0; k < kPointKinds; ++k)
        for (std::size_t i = 0; i < 2; ++i) {
            PointLive& l = points.Of(static_cast<PointKind>(k))[i].live;
            l.value = 10.0 * static_cast<double>(k) + static_cast<double>(i) + 0.5;
            l.state = 100 + static_cast<int>(k);
            l.status = 200 + static_cast<int>(k);
            l.alarmTime = 300 + static_cast<int>(k);
            l.alarmAcknowledged = 0;
        }
    return points;
}

// Each row gives what number 5 must return for one kind. A 5 in a column is the point number
// itself, as for the attribute of kind 3; the other integers come from the live fields, as 204 for
// the status of kind 4.
TEST(StationLookups, PointsThatExistAndPointsThatDoNot)
{
    StationPoints p = TwoOfEachKind();
    // kind: value, digital field, attribute, flag time, acknowledged flag
    struct Row {
        int kind;
        double value;
        std::int32_t digital, attribute, time, acknowledged;
    } rows[] = {
        {0, 0.5, 5, 200, 300, 0},   {1, 10.5, 5, 201, 301, 0},  {2, 20.5, 5, 202, 302, 0},
        {3, 30.5, 5, 5, 5, 5},      {4, 0.0, 104, 204, 304, 0}, {5, 0.0, 105, 5, 5, 5},
        {6, 60.5, 5, 206, 306, 0},  {7, 0.0, 107, 207, 307, 0}, {8, 0.0, 5, 5, 5, 5},
    };
    for (const Row& r : rows) {
        // Kinds 4, 5, 7 and 8 answer 0.0 although the point exists, so a zero does not tell a
        // missing point from a kind without such a value.
        EXPECT_EQ(GetPointValueByKind(p, r.kind, 5), r.value) << r.kind;
        EXPECT_EQ(FindPointValue(p, r.kind, 5), r.value) << r.kind;
        EXPECT_EQ(GetDigitalPointField(p, r.kind, 5), r.digital) << r.kind;
        EXPECT_EQ(FindPointAttribute(p, r.kind, 5), r.attribute) << r.kind;
        EXPECT_EQ(FindPointFlag(p, r.kind, 5), r.time) << r.kind;
        EXPECT_EQ(GetPointChangeFlag(p, r.kind, 5), r.acknowledged) << r.kind;
        // Not found: neutral.
        EXPECT_EQ(GetPointValueByKind(p, r.kind, 17), 0.0) << r.kind;
        EXPECT_EQ(GetDigitalPointField(p, r.kind, 17), 0) << r.kind;
        EXPECT_EQ(FindPointAttribute(p, r.kind, 17), 0) << r.kind;
        EXPECT_EQ(FindPointFlag(p, r.kind, 17), 0) << r.kind;
        // An unknown number reads as acknowledged, 1, unlike the 0 of the other look-ups; the
        // unknown kind -1 below gives the same.
        EXPECT_EQ(GetPointChangeFlag(p, r.kind, 17), 1) << r.kind;
    }
    EXPECT_EQ(GetDigitalPointField(p, 9, 5), 0) << "no such kind";
    EXPECT_EQ(GetPointChangeFlag(p, -1, 5), 1);

    // Writing follows the same first-match rule as reading: the second DI point must keep its
    // loaded 200 + 4.
    SetPointStatus(p, 4, 5, 0x44);
    SetPointChangeFlag(p, 3, 5, 1);
    SetPointStatus(p, 8, 5, 0x44);
    EXPECT_EQ(p.Of(PointKind::DI)[0].live.status, 0x44) << "the first of the number";
    EXPECT_EQ(p.Of(PointKind::DI)[1].live.status, 204);
    EXPECT_EQ(p.Of(PointKind::AO)[0].live.changeFlag, 1);
    EXPECT_EQ(p.Of(PointKind::TM)[0].live.status, 208) << "kind 8 is passed over";
}

TEST(StationTables, StatusRecordsFromTheStateArea)
{
    StationTables t;
    // The list order ties a block to a station: the first block goes to record 3, the second to
    // 101 and the third to 1. The second block begins with 7 to show that this word does not pick
    // the record.
    t.stationNumbers = {3, 101, 1};
    Bytes area(protocol::kNetworkStateAreaSize, 0);
    const protocol::NetworkStateBlock blocks[] = {{3, 11, 2, 53, 1, 0, 1, 0, 1, 0},
                                                  {7, 0, 0, 7, 1, 1, 1, 0, 0, 0},
                                                  {1, 12, 0, 1, 0, 1, 1, 0, 0, 0}};
    protocol::encodeNetworkState(area, {1, 1}, blocks);
    t.TakeNetworkState(area);
    const StationStatusRecord& r3 = t.statusRecords[3];
    EXPECT_EQ(r3.statusWord1, 3);
    EXPECT_EQ(r3.statusWord2, 11);
    EXPECT_EQ(r3.redundancy, 2);
    EXPECT_EQ(r3.addressNumber, 53);
    EXPECT_EQ(r3.networkAUp, 1);
    EXPECT_EQ(r3.partnerNetworkB, 1);
    EXPECT_EQ(r3.online, 1);
    EXPECT_EQ(t.statusRecords[1].networkBUp, 1);
    EXPECT_EQ(t.statusRecords[7].online, 0) << "records follow the station list, not the block's number";
    EXPECT_EQ(t.statusRecords[2].online, 0) << "a station not filled reads as offline";
}

TEST(StationTables, AddressesAndBlockBits)
{
    EXPECT_EQ(GetAddressField("10.20.3.7", 2), 3);
    EXPECT_EQ(GetAddressField("10.20.3.7", 0), 10);
    StationTables t;
    t.baseAddress = "192.168.1.0";
    t.networkAOctet = 1;
    t.networkBOctet = 2;
    EXPECT_EQ(t.ControllerAddressA(5), "192.168.1.5");
    EXPECT_EQ(t.ControllerAddressB(55), "192.168.2.55");
    // Partner numbers lie 50 apart, and the function maps both ways.
    EXPECT_EQ(PartnerAddressNumber(5), 55);
    EXPECT_EQ(PartnerAddressNumber(55), 5);

    t.blockTables[3].count = 1;
    t.blockTables[3].entries[0].station = 1;
    t.blockTables[3].entries[0].blockNumber = 5;
    // Bits 0 and 31 are set. Bit 31 is the sign bit of the stored value, so the expected 1 also
    // shows that a negative value does not come back as -1.
    t.blockTables[3].entries[0].value = static_cast<std::int32_t>(0x80000001u);
    EXPECT_EQ(t.GetBlockBit(1, 3, 5, 31), 1);
    EXPECT_EQ(t.GetBlockBit(1, 3, 5, 1), 0);
    EXPECT_EQ(t.GetBlockBit(1, 3, 5, 32), 0);
    // Bit 0 is set in the entry of kind 3, so the zeros here come from the kind and not from the
    // bit.
    EXPECT_EQ(t.GetBlockBit(1, 8, 5, 0), 0) << "a kind outside 0..7";
    EXPECT_EQ(t.GetBlockBit(1, 2, 5, 0), 0) << "block 5 is not indexed as kind 2";
    EXPECT_EQ(t.blockTables[7].entries[14999].kind, 7) << "every slot carries its table's kind";
}

} // namespace
