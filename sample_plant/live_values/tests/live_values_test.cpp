// The controllers' IO values in the live-value areas: each record at its point's list position
// (by station and number), the alarm time only with the alarm bit, faceplate records at the block
// index's position, the counts, and records of points or blocks that are not indexed.
#include "sample_plant/live_values/live_values.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::livevalues;
using protocol::IoRecordKind;

namespace {

// Backing memory for one LiveValues: nine point areas and eight block areas, all zero at first.
// The spans refer to these vectors and do not copy them, so an Areas object has to outlive the
// LiveValues built on its spans; the tests declare it first for that reason.
struct Areas {
    std::array<Bytes, 9> points;
    std::array<Bytes, 8> blocks;
    Areas()
    {
        for (auto& a : points)
            a.assign(200, 0);
        // 38 bytes each: two bytes of count, then room for three records of 12 bytes. The second
        // test indexes five blocks to go past that.
        for (auto& a : blocks)
            a.assign(2 + 3 * 12, 0);
    }
    AreaSpans spans()
    {
        AreaSpans s;
        for (std::size_t k = 0; k < 9; ++k)
            s.points[k] = points[k];
        for (std::size_t k = 0; k < 8; ++k)
            s.blocks[k] = blocks[k];
        return s;
    }
};

// Sets only the station and the number. A point's position in its area is its place in this list,
// so the order of the Add calls decides which record the tests look at.
template <class T>
void Add(CTypedObList<T>& list, int station, int number)
{
    auto p = std::make_shared<T>();
    p->m_station = station;
    p->m_pointNumber = number;
    list.AddTail(p);
}

TEST(LiveValues, RecordsAtTheirPositions)
{
    PointDatabase db;
    // Number 4 exists on stations 1 and 2, at positions 0 and 1. A record from station 2 has to
    // land at position 1, which a search by number alone would miss.
    Add(db.listDataAI, 1, 4);
    Add(db.listDataAI, 2, 4);
    Add(db.listDataDI, 2, 9);
    Add(db.listDataTM, 2, 3);
    auto index = std::make_unique<station::StationTables>();
    index->blockTables[0].count = 2;
    index->blockTables[0].entries[0] = {1, 7, 0, 0};
    index->blockTables[0].entries[1] = {2, 7, 0, 0};
    index->blockTables[6].count = 1;
    index->blockTables[6].entries[0] = {2, 11, 6, 0};
    Areas a;
    // The constructor already fills in counts and block records: the four checks below run before
    // any datagram is taken.
    LiveValues values(db, *index, a.spans());
    EXPECT_EQ(protocol::PointAreaReader(IoRecordKind::AI, a.points[0]).count(), 2);
    EXPECT_EQ(protocol::PointAreaReader(IoRecordKind::DI, a.points[4]).count(), 1);
    EXPECT_EQ(protocol::BlockAreaReader(a.blocks[0]).count(), 2u);
    EXPECT_EQ(protocol::BlockAreaReader(a.blocks[0]).at(1), (protocol::BlockAreaRecord{2, 7, 0}));

    protocol::IoValuePacket packet{2, {}};
    // 0x44 contains the alarm bit 0x40, so the time 99 is stored with the value. The later packet
    // sends 0x04, without that bit.
    packet.records.push_back(protocol::AnalogIoRecord{IoRecordKind::AI, 4, 0x44, 3.5f, 99});
    packet.records.push_back(protocol::DigitalIoRecord{IoRecordKind::DI, 9, 0x40, 1, 55});
    // 86399 does not fit in 16 bits, so the state field has to carry the wider number unchanged.
    packet.records.push_back(protocol::TmIoRecord{3, 0, 86399});
    packet.records.push_back(protocol::FaceplateIoRecord{2, protocol::FaceplateKind::DEVICE, 7, 0x15});
    packet.records.push_back(protocol::AnalogIoRecord{IoRecordKind::AI, 8, 0, 1.0f, 0}); // not in the database
    // Station 2 does have an indexed block 7, but in table 0. The PID table is empty, so the kind
    // must take part in the search as well as station and number.
    packet.records.push_back(protocol::FaceplateIoRecord{2, protocol::FaceplateKind::PID, 7, 1}); // not indexed
    Bytes datagram;
    protocol::encodeIoValuePacket(datagram, packet);
    // The two records without a position are passed over one by one; the datagram still counts as
    // taken and its other four records are stored.
    ASSERT_TRUE(values.TakeIoValues(datagram));

    const protocol::PointAreaReader ai(IoRecordKind::AI, a.points[0]);
    EXPECT_EQ(ai.at(0), protocol::SharedPointRecord{}) << "station 1's point 4 is another point";
    EXPECT_EQ(ai.at(1), (protocol::SharedPointRecord{4, 0x44, 3.5f, 0, 99}));
    // A digital record fills the state (1) and leaves the analog value at 0; the AI record above
    // does the reverse.
    EXPECT_EQ(protocol::PointAreaReader(IoRecordKind::DI, a.points[4]).at(0),
              (protocol::SharedPointRecord{9, 0x40, 0, 1, 55}));
    EXPECT_EQ(protocol::PointAreaReader(IoRecordKind::TM, a.points[8]).at(0).state, 86399);
    EXPECT_EQ(protocol::BlockAreaReader(a.blocks[0]).value(1), 0x15);
    EXPECT_EQ(protocol::BlockAreaReader(a.blocks[0]).value(0), 0);
    EXPECT_EQ(protocol::BlockAreaReader(a.blocks[2]).count(), 0u);
    EXPECT_EQ(protocol::BlockAreaReader(a.blocks[6]).value(0), 0) << "extended PID blocks stay zero";

    // Without the alarm bit the stored alarm time stays.
    packet.records = {protocol::AnalogIoRecord{IoRecordKind::AI, 4, 0x04, 2.0f, 0}};
    datagram.clear();
    protocol::encodeIoValuePacket(datagram, packet);
    ASSERT_TRUE(values.TakeIoValues(datagram));
    // The same reader shows the new flags and value because it looks at the area itself. The time
    // stays 99 although the record carried 0.
    EXPECT_EQ(ai.at(1), (protocol::SharedPointRecord{4, 0x04, 2.0f, 0, 99}));

    // One missing byte at the end is enough for the whole datagram to be refused.
    datagram.pop_back();
    EXPECT_FALSE(values.TakeIoValues(datagram));
}

TEST(LiveValues, ListsAndIndexesLongerThanTheirAreas)
{
    PointDatabase db;
    for (int i = 1; i <= 20; ++i)
        Add(db.listDataAI, 1, i); // 200-byte area: 12 records of 16 bytes
    auto index = std::make_unique<station::StationTables>();
    index->blockTables[1].count = 5;
    for (int i = 0; i < 5; ++i)
        index->blockTables[1].entries[static_cast<std::size_t>(i)] = {1, i + 1, 1, 0};
    Areas a;
    LiveValues values(db, *index, a.spans());
    // 200 / 16 leaves 12 whole records and 8 spare bytes, so the count is cut to 12 instead of
    // naming all 20 points.
    EXPECT_EQ(protocol::PointAreaReader(IoRecordKind::AI, a.points[0]).count(), 12);
    EXPECT_EQ(protocol::BlockAreaReader(a.blocks[1]).storedCount(), 3);

    // Point 20 would be at position 19 and block 5 at position 4, past the 12 and 3 records that
    // fit. Writing them would run beyond the vectors.
    protocol::IoValuePacket packet{1, {protocol::AnalogIoRecord{IoRecordKind::AI, 20, 0, 1.0f, 0},
                                       protocol::FaceplateIoRecord{1, protocol::FaceplateKind::STEPCTL, 5, 9}}};
    Bytes datagram;
    protocol::encodeIoValuePacket(datagram, packet);
    EXPECT_TRUE(values.TakeIoValues(datagram)) << "records beyond the areas are passed over";
}

} // namespace
