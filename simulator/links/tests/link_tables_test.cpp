// The insertions into the link tables: input entries grouped by station in station-table order
// with their ranges, output entries in number order with one entry per point, and the limits.
#include "simulator/links/link_tables.h"
#include "simulator/testing/recording_log.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

CRelationshipItem relation(char kind, std::int32_t number, std::uint16_t station = 0)
{
    CRelationshipItem r;
    r.m_cDcsKind = kind;
    r.m_nDcsNumber = number;
    r.m_wStation = station;
    return r;
}

std::vector<std::int32_t> numbers(const LinkTable& t)
{
    std::vector<std::int32_t> v;
    for (std::int32_t i = 0; i < t.count(); ++i)
        v.push_back(t[i].m_nDcsNumber);
    return v;
}

TEST(NexloLinkTables, InputEntriesAreGroupedByStationInTableOrder)
{
    testing::RecordingLog log;
    LinkTables links;
    const std::vector<std::int32_t> stations = {1, 3, 5};
    links.Reset(stations);
    // Station 3, 1, 5, 3, 1; the positions and ranges worked out by hand.
    const std::vector<std::pair<std::int32_t, std::int32_t>> inserts = {{3, 30}, {1, 10}, {5, 50}, {3, 31}, {1, 11}};
    std::vector<std::int32_t> positions;
    for (const auto& [station, number] : inserts) {
        const std::int32_t pos = links.InsertInputLink(relation('a', number, static_cast<std::uint16_t>(station)), log);
        positions.push_back(pos);
        links.table(LinkAI)[pos].m_nDcsNumber = number;
    }
    EXPECT_EQ(positions, (std::vector<std::int32_t>{0, 0, 2, 2, 1}));
    EXPECT_EQ(numbers(links.table(LinkAI)), (std::vector<std::int32_t>{10, 11, 30, 31, 50}));
    const auto range = [&](std::size_t p) {
        return std::pair(links.range(LinkAI, p).first, links.range(LinkAI, p).last);
    };
    EXPECT_EQ(range(0), std::pair(0, 1));
    EXPECT_EQ(range(1), std::pair(2, 3));
    EXPECT_EQ(range(2), std::pair(4, 4));
    // Another table keeps empty ranges.
    EXPECT_EQ(links.range(LinkDI, 1).last, links.range(LinkDI, 1).first - 1);
    EXPECT_TRUE(log.texts().empty());

    // A station that is not in the table, and a kind that is not an input.
    EXPECT_EQ(links.InsertInputLink(relation('t', 7, 2), log), -2);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"iLstPntIdx>MAXLINKNUM||iLstPntIdx<0||iLstPntIdx>iConnectTC-1"}));
    EXPECT_EQ(links.InsertInputLink(relation('A', 7, 1), log), -1);
}

TEST(NexloLinkTables, OutputEntriesAreSortedOneEntryPerPoint)
{
    testing::RecordingLog log;
    LinkTables links;
    std::vector<std::int32_t> positions;
    for (const std::int32_t n : {50, 10, 30, 70, 40}) {
        CRelationshipItem r = relation('D', n);
        const std::int32_t pos = links.InsertOutputLink(r, log);
        positions.push_back(pos);
        links.table(LinkDO)[pos].m_nDcsNumber = n;
    }
    EXPECT_EQ(positions, (std::vector<std::int32_t>{0, 0, 1, 3, 2}));
    EXPECT_EQ(numbers(links.table(LinkDO)), (std::vector<std::int32_t>{10, 30, 40, 50, 70}));

    // A point that has its entry: the relation is linked to it.
    for (const std::int32_t n : {10, 40, 70}) {
        CRelationshipItem again = relation('D', n);
        EXPECT_EQ(links.InsertOutputLink(again, log), -1);
        ASSERT_NE(again.m_pLink, nullptr);
        EXPECT_EQ(again.m_pLink->m_nDcsNumber, n);
    }
    EXPECT_EQ(links.findOutput(LinkDO, 40), 2);
    EXPECT_EQ(links.findOutput(LinkDO, 41), -1);
    CRelationshipItem ai = relation('a', 1);
    EXPECT_EQ(links.InsertOutputLink(ai, log), -1);
}

// A table holds 4999 entries; the insertion that brings its count to 5000 fails with the message
// of its kind.
TEST(NexloLinkTables, TheFiveThousandthEntryFails)
{
    testing::RecordingLog log;
    LinkTables links;
    const std::vector<std::int32_t> stations = {2};
    links.Reset(stations);
    for (std::int32_t i = 0; i < MAXLINKNUM - 1; ++i)
        ASSERT_EQ(links.InsertInputLink(relation('r', i + 1, 2), log), i);
    EXPECT_EQ(links.InsertInputLink(relation('r', 9999, 2), log), -2);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"iConnectRT>=MAXLINKNUM"}));

    log.clear();
    for (std::int32_t i = 0; i < MAXLINKNUM - 1; ++i) {
        CRelationshipItem r = relation('A', i);
        const std::int32_t pos = links.InsertOutputLink(r, log);
        ASSERT_EQ(pos, i);
        links.table(LinkAO)[pos].m_nDcsNumber = i;
    }
    CRelationshipItem last = relation('A', 20000);
    EXPECT_EQ(links.InsertOutputLink(last, log), -2);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"iConnectAO>=MAXLINKNUM"}));
}

} // namespace
} // namespace dcs::simulator
