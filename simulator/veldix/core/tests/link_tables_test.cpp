// The station database and the link tables: the station tables of a database with a station of
// another type, insertion order and ranges per station position, the output tables in number
// order with shared records, refusal of full tables without a write past their end, and NetA/NetB.
#include "platform/file/file.h"
#include "pointdb/testing/change_during_load.h"
#include "simulator/testing/nexlo_point_database.h"
#include "simulator/testing/recording_log.h"
#include "simulator/veldix/core/testing/veldix_fixture.h"

#include <gtest/gtest.h>

namespace dcs::veldix {
namespace {

using simulator::testing::RecordingLog;
using testing::LinkFixture;
using testing::ProgramFolder;

TEST(VeldixStationDatabase, StationTablesLeaveOtherTypesOutOfSortedStations)
{
    ProgramFolder folder;
    folder.writeDatabase(testing::testDatabase());
    folder.write("MMI.LST", "AO,S1,AI_A,11\r\nAO,S2,AI_C,12\r\nAO,S3,AI_B,13\r\n");
    LinkFixture f(folder);
    ASSERT_TRUE(f.link->OpenDocument(startDocumentPath(folder.root())));
    const CVELDIX_COM_W8DCSDoc& doc = *f.link->document();
    // StationNumbers keeps the order of the database and holds stations of each type, while
    // SortedStations is ascending and leaves out station 7.
    EXPECT_EQ(doc.m_database.StationNumbers, (std::vector<std::int32_t>{3, 1, 7, 5}));
    EXPECT_EQ(doc.m_database.SortedStations, (std::vector<std::int32_t>{1, 3, 5}));
    // AI_C of the type-3 station 7 is bound to its point but gets no link record.
    const LinkTables& links = f.link->links();
    // A position is an index into SortedStations, not a station number: station 1 has position 0,
    // station 3 position 1 and station 5 position 2.
    ASSERT_EQ(links.positions(), 3u);
    ASSERT_EQ(links.AI.count(), 2);
    EXPECT_EQ(links.AI[0].PointNumber, 11);
    EXPECT_EQ(links.AI[1].PointNumber, 12);
    // Relation 1 is the second row of MMI.LST, AI_C. Valid says that the point was found;
    // hasLink() says whether a link record exists. Code that needs the record must ask the second.
    EXPECT_EQ(doc.m_relations.GetAt(1)->Valid, 1);
    EXPECT_FALSE(doc.m_relationArray[1].hasLink());
    EXPECT_TRUE(doc.m_relationArray[2].hasLink());
}

TEST(VeldixStationDatabase, NetworksOnlyWithTheMarkerAndCountMismatchReported)
{
    ProgramFolder folder;
    simulator::AddressBook addresses;
    // Network A is the third number of the broadcast address, 34, and network B is one more, 35.
    addresses.update([](simulator::ControllerAddresses& a) { a.broadcastAddress = "192.168.34.255"; });
    RecordingLog log;
    StationDatabase db;

    folder.writeDatabase(testing::testDatabase(), true);
    ASSERT_TRUE(ReadStationDatabase(folder.file(kStationDatabaseFile), db, addresses, log));
    EXPECT_EQ(db.marker, -1);
    EXPECT_EQ(addresses.snapshot()->networkA, 34);
    EXPECT_EQ(addresses.snapshot()->networkB, 35);
    EXPECT_TRUE(log.texts().empty());

    // The loopback's broadcast address names no network: the header's network text does.
    addresses.update([](simulator::ControllerAddresses& a) { a.broadcastAddress = "127.255.255.255"; });
    ASSERT_TRUE(ReadStationDatabase(folder.file(kStationDatabaseFile), db, addresses, log));
    EXPECT_EQ(addresses.snapshot()->networkA, 1);
    EXPECT_EQ(addresses.snapshot()->networkB, 2);

    // Without the marker the points still load, but both networks are set to 0, so the 1 and 2 of
    // the reading before do not survive.
    folder.writeDatabase(testing::testDatabase(), false);
    ASSERT_TRUE(ReadStationDatabase(folder.file(kStationDatabaseFile), db, addresses, log));
    EXPECT_EQ(db.ai.GetCount(), 3u);
    EXPECT_EQ(addresses.snapshot()->networkA, 0);
    EXPECT_EQ(addresses.snapshot()->networkB, 0);

    PointDatabase fewer = testing::testDatabase();
    // The header announces 5 stations while the database has 4. The mismatch is logged, but the
    // reading succeeds and keeps the 4 stations.
    const Bytes bytes = simulator::testing::nexloPointDatabaseBytes(fewer, true, 5);
    ASSERT_TRUE(readStationDatabaseBytes(bytes, "RDB_E.rdb", db, addresses, log));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"读取站信息出错！"}));
    EXPECT_EQ(db.StationNumbers.size(), 4u);

    log.clear();
    // Three bytes short is a failure, not a mismatch: the reading returns false and empties the
    // points that the successful reading before had left in the same `db`.
    EXPECT_FALSE(readStationDatabaseBytes(ByteView(bytes).first(bytes.size() - 3), "RDB_E.rdb", db, addresses, log));
    EXPECT_TRUE(db.ai.IsEmpty());
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(log.texts()[0], "点数据库文件RDB_E.rdb不完整或已损坏，不能读取。");
    EXPECT_FALSE(ReadStationDatabase(folder.file("none.rdb"), db, addresses, log));
}

// A file that cannot be read is told in Chinese, naming it; where it ends goes to standard error only.
TEST(VeldixStationDatabase, AFileThatCannotBeReadIsToldNamingIt)
{
    ProgramFolder folder;
    folder.writeDatabase(testing::testDatabase(), true);
    const std::filesystem::path file = folder.file(kStationDatabaseFile);
    const Bytes whole = readFile(file);
    // Each row must end in the same message, whether the file breaks off at once, within its first
    // number or half way through.
    const struct {
        const char* what;
        Bytes bytes;
    } rows[] = {
        {"empty", {}},
        {"cut short", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2))},
        {"three bytes", Bytes{1, 2, 3}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        writeFileAtomic(file, row.bytes);
        // Fresh objects for each row, so that an empty database or a single log line cannot come
        // from the row before.
        simulator::AddressBook addresses;
        RecordingLog log;
        StationDatabase db;
        EXPECT_FALSE(ReadStationDatabase(file, db, addresses, log));
        // Read from disk, the message holds the whole path. readStationDatabaseBytes has no path
        // and uses the name its caller passes.
        EXPECT_EQ(log.texts(), std::vector<std::string>{"点数据库文件" + file.string() + "不完整或已损坏，不能读取。"});
        EXPECT_TRUE(db.ai.IsEmpty());
    }
}

TEST(VeldixStationDatabase, AFileWrittenInPlaceWhileItIsReadIsRefusedNamingIt)
{
    ProgramFolder folder;
    // The helper changes the file during the load and accepts two outcomes: a refusal, or contents
    // that belong to one whole state of the file. The callback goes through to ReadStationDatabase
    // so that the change can fall between two chunks.
    dcs::testing::expectChangesDuringLoadRefusedOrLoadedWhole(
        folder.file(kStationDatabaseFile),
        [](const std::filesystem::path& file, const std::function<void(std::uint64_t)>& chunkRead) {
            simulator::AddressBook addresses;
            RecordingLog log;
            StationDatabase db;
            // What an earlier reading left.
            const Bytes earlier = simulator::testing::nexloPointDatabaseBytes(testing::testDatabase(), true, 4);
            // Filling `db` first gives the emptiness checks below their meaning: after a refusal
            // nothing of the earlier load may remain.
            EXPECT_TRUE(readStationDatabaseBytes(earlier, "earlier.rdb", db, addresses, log));
            const bool read = ReadStationDatabase(file, db, addresses, log, chunkRead);
            std::string said;
            for (const std::string& text : log.texts())
                said += text + "\n";
            if (!read) {
                // rfind with start position 0 matches only at the very beginning, so no other text
                // may come before the message.
                EXPECT_EQ(said.rfind("点数据库文件", 0), 0u) << "the message alone: " << said;
                EXPECT_TRUE(db.StationNumbers.empty());
                EXPECT_TRUE(db.SortedStations.empty());
                EXPECT_TRUE(db.cards.IsEmpty());
            }
            return dcs::testing::ReaderOutcome{read, dcs::testing::takenText(db.nodes, db.ai), said};
        });
}

TEST(VeldixLinkTables, InputRecordsAreGroupedByStationPosition)
{
    LinkTables t;
    RecordingLog log;
    // The list gives the positions: station 1 is 0, 3 is 1 and 5 is 2. Station 7 is not in it.
    t.Reset({1, 3, 5});
    // The stations arrive out of order on purpose. The point numbers in the table go from 501 to
    // 101, 501, then 101, 301, 501, then 101, 102, 301, 501: a record goes behind the last one of
    // its station and the later ones move up.
    for (const auto& [station, number] : {std::pair{5, 501}, {1, 101}, {3, 301}, {1, 102}, {7, 701}}) {
        const std::int32_t i = t.InsertInputLink(InputTable::AI, station, log);
        if (station == 7) {
            EXPECT_EQ(i, -1); // no position
            continue;
        }
        ASSERT_GE(i, 0);
        // The index is good only until the next insert, which may move the record, so the number
        // is written at once.
        t.AI[i].PointNumber = number;
    }
    ASSERT_EQ(t.AI.count(), 4);
    std::vector<std::int32_t> order;
    for (std::int32_t i = 0; i < t.AI.count(); ++i)
        order.push_back(t.AI[i].PointNumber);
    EXPECT_EQ(order, (std::vector<std::int32_t>{101, 102, 301, 501}));
    const auto range = [&](std::size_t p) { return std::pair{t.range(InputTable::AI, p).First, t.range(InputTable::AI, p).Last}; };
    EXPECT_EQ(range(0), (std::pair{0, 1}));
    EXPECT_EQ(range(1), (std::pair{2, 2}));
    EXPECT_EQ(range(2), (std::pair{3, 3}));
    // A station without records has Last below First, so a loop from First to Last does not run.
    EXPECT_LT(t.range(InputTable::DI, 1).Last, t.range(InputTable::DI, 1).First);
    EXPECT_TRUE(log.texts().empty());
}

TEST(VeldixLinkTables, OutputRecordsInNumberOrderOneForEachPoint)
{
    LinkTables t;
    RecordingLog log;
    t.Reset({1});
    // The pair is the new index and the index of an existing record, and one of the two is -1. The
    // test writes the number into the new record itself, so that later inserts find it there to
    // compare with.
    const auto insert = [&](std::int32_t number) {
        const auto r = t.InsertOutputLink(OutputTable::AO, number, log);
        if (r.index >= 0)
            t.AO[r.index].PointNumber = number;
        return std::pair{r.index, r.existing};
    };
    EXPECT_EQ(insert(30), (std::pair{0, -1})); // an empty table takes index 0
    // 10 goes before 30 and takes index 0; 20 then goes between them at 1, and 40 behind all at 3.
    // The table is 10, 20, 30, 40.
    EXPECT_EQ(insert(10), (std::pair{0, -1}));
    EXPECT_EQ(insert(20), (std::pair{1, -1}));
    EXPECT_EQ(insert(40), (std::pair{3, -1}));
    // 20 is already at index 1, so no record is added, and both relations share the one there.
    EXPECT_EQ(insert(20), (std::pair{-1, 1}));
    ASSERT_EQ(t.AO.count(), 4);
    EXPECT_EQ(t.AO[2].PointNumber, 30);
}

TEST(VeldixLinkTables, FullTablesRefuseWithoutWritingPastTheirEnd)
{
    LinkTables t;
    RecordingLog log;
    t.Reset({1, 2});
    // Station 2 alone fills the DI table. The DO table gets even numbers only, which leaves odd
    // numbers free to test an insert in the middle of a full table.
    for (std::int32_t n = 0; n < MAXLINKNUM; ++n) {
        ASSERT_GE(t.InsertInputLink(InputTable::DI, 2, log), 0);
        const auto r = t.InsertOutputLink(OutputTable::DO, 2 * n, log);
        ASSERT_GE(r.index, 0);
        t.DO[r.index].PointNumber = 2 * n;
    }
    // A station whose records would come first: the new index would lie below 10000.
    EXPECT_EQ(t.InsertInputLink(InputTable::DI, 1, log), -1);
    EXPECT_EQ(t.DI.count(), MAXLINKNUM);
    // The refused insert must not have moved the ranges: station 1 is still empty and station 2
    // still starts at 0.
    EXPECT_EQ(t.range(InputTable::DI, 0).Last, -1);
    EXPECT_EQ(t.range(InputTable::DI, 1).First, 0);
    EXPECT_EQ(t.range(InputTable::DI, 1).Last, MAXLINKNUM - 1);
    // Number 1 would belong at index 1, between 0 and 2, and 2 * MAXLINKNUM behind the last
    // record. A full table refuses both.
    EXPECT_EQ(t.InsertOutputLink(OutputTable::DO, 1, log).index, -1);
    EXPECT_EQ(t.InsertOutputLink(OutputTable::DO, 2 * MAXLINKNUM, log).index, -1);
    // 8 is 2 * 4 and was stored at index 4. The search for an existing record succeeds in a full
    // table and logs nothing.
    EXPECT_EQ(t.InsertOutputLink(OutputTable::DO, 8, log).existing, 4); // a point that has its record
    EXPECT_EQ(t.DO.count(), MAXLINKNUM);
    // One line for the DI refusal and one for each of the two DO refusals. The texts are the
    // conditions that failed.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "iLstPntIdx>MAXLINKNUM-1||iLstPntIdx<0||iLstPntIdx>iConnectDI-1",
                               "iInsertIndex<0||iInsertIndex>=MAXLINKNUM||iInsertIndex>*pConnectNum",
                               "iInsertIndex<0||iInsertIndex>=MAXLINKNUM||iInsertIndex>*pConnectNum",
                           }));
    log.clear();
    t.Reset({1});
    for (std::int32_t n = 0; n < MAXLINKNUM; ++n)
        ASSERT_GE(t.InsertInputLink(InputTable::AI, 1, log), 0);
    EXPECT_EQ(t.InsertInputLink(InputTable::AI, 1, log), -1);
    // Here the full table belongs to the inserting station itself, and the text differs from the
    // one above, where station 1 had no record yet.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"iLstPntIdx>MAXLINKNUM||iLstPntIdx<0||iLstPntIdx>iConnectAI-1"}));
}

TEST(VeldixLinkTables, OutputMapsLeaveOutNumbersAbove9999)
{
    ProgramFolder folder;
    PointDatabase db = testing::testDatabase();
    // The second AO point gets a number above the range of the maps, while the first keeps its
    // own.
    db.listDataAO.GetAt(1)->m_pointNumber = 12000;
    folder.writeDatabase(db);
    folder.write("MMI.LST", "AI,S1,AO_X,20\r\nAI,S2,AO_Y,21\r\n");
    simulator::testing::RecordingLog log;
    LinkFixture f(folder);
    // LinkFixture only lends its addresses, link tables and library here; the document is made
    // separately so that its messages go to the recording log.
    CVELDIX_COM_W8DCSDoc doc(CVELDIX_COM_W8DCSDoc::Context{folder.root(), f.link->addresses(), f.link->links(),
                                                           f.link->simLibrary(), log, {}, {}, {}});
    ASSERT_TRUE(doc.OnOpenDocument(startDocumentPath(folder.root())));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"m_DataRelationArray[i].iDCSPointIndex>=MAX_PIONTINDEX"}));
    const LinkTables& links = f.link->links();
    // Both points have link records; only the number map leaves 12000 out. With one number
    // entered, 51, minimum and maximum are equal.
    EXPECT_EQ(links.AO.count(), 2);
    EXPECT_EQ(links.aoMap.minimum, 51);
    EXPECT_EQ(links.aoMap.maximum, 51);
    // Looking up a number beyond the map gives -1, not a read past its end.
    EXPECT_EQ(links.aoMap.find(12000), -1);
}

} // namespace
} // namespace dcs::veldix
