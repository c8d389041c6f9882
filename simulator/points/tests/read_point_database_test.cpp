// Reading the point database as Nexlo does: both header forms, the network prefix, the station
// tables, and files that cannot be read.
#include "simulator/points/read_point_database.h"
#include "platform/file/file.h"
#include "pointdb/testing/change_during_load.h"
#include "simulator/testing/nexlo_point_database.h"
#include "simulator/testing/recording_log.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace dcs::simulator {
namespace {

using testing::nexloPointDatabaseBytes;
using testing::RecordingLog;
using testing::smallProject;

// Reads point databases composed in memory or stored on disk and checks the lists, station tables,
// network addresses and messages that result. Read bundles the four objects a reading fills, and
// from() parses bytes under the name Rdb_e.rdb. One Read can serve several readings in a row:
// lists and station tables are replaced each time, but the log keeps collecting, so a test clears
// it before it compares the messages of a later reading.
struct Read {
    DcsPointLists points;
    StationLists stations;
    AddressBook addresses;
    RecordingLog log;

    Read()
    {
        // Set before a reading starts, because a file with a header takes its network prefix from
        // this address.
        addresses.update([](ControllerAddresses& a) { a.broadcastAddress = "10.2.7.255"; });
    }
    ReadPointDatabaseStatus from(const Bytes& bytes)
    {
        return ReadPointDatabaseBytes(bytes, "Rdb_e.rdb", points, stations, addresses, log);
    }
};

TEST(NexloReadPointDatabase, WithHeaderTheNetworkPrefixComesFromTheBroadcastAddress)
{
    Read r;
    // The 3 is the station count written into the file. It equals the station records of
    // smallProject, so no message appears.
    ASSERT_EQ(r.from(nexloPointDatabaseBytes(smallProject(), true, 3)), ReadPointDatabaseStatus::Read);
    EXPECT_TRUE(r.log.texts().empty());
    ASSERT_EQ(r.points.m_listAI.GetCount(), 2u);
    EXPECT_EQ(r.points.m_listAI.GetAt(1)->m_tag, "T1");
    EXPECT_EQ(r.points.m_listAI.GetAt(0)->bHasInput, 0);
    EXPECT_EQ(r.points.m_listRT.GetAt(0)->m_pointNumber, 20);
    EXPECT_EQ(r.points.m_listTC.GetAt(0)->m_pointNumber, 30);
    EXPECT_EQ(r.points.m_listDI.GetAt(0)->m_tag, "PUMP_RUN");
    EXPECT_EQ(r.points.m_listAO.GetAt(0)->nOutputLinks, 0);
    EXPECT_EQ(r.points.m_listDO.GetAt(0)->m_pointNumber, 60);
    EXPECT_EQ(r.points.m_listAM.GetAt(0)->m_pointNumber, 70);
    EXPECT_EQ(r.stations.g_listOperatorStation.GetCount(), 1u);

    const auto a = r.addresses.snapshot();
    EXPECT_EQ(a->networkPrefix, "10.2.7.");
    EXPECT_EQ(a->networkA, 7);
    EXPECT_EQ(a->networkB, 8);

    EXPECT_EQ(r.stations.g_nStationCount, 3);
    EXPECT_EQ(r.stations.g_nProcessStations, 2);
    // The process-station table is ascending and leaves station 60 out, with 0 in the unused
    // places, while g_stationNumbers keeps the order of the records: 3, 1, 60.
    EXPECT_EQ(r.stations.g_processStations[0], 1);
    EXPECT_EQ(r.stations.g_processStations[1], 3);
    EXPECT_EQ(r.stations.g_processStations[2], 0);
    EXPECT_EQ(r.stations.g_stationNumbers, (std::vector<std::int32_t>{3, 1, 60}));
}

// A broadcast address over more than one network (third field 255) names no network A: the header's
// network text ("192.168.1.0" in these files) names it then.
TEST(NexloReadPointDatabase, ABroadcastOverAllNetworksTakesTheNetworksOfTheHeader)
{
    struct Row {
        const char* broadcast;
        const char* prefix;
        int a;
        int b;
    };
    for (const Row& row : {Row{"10.2.7.255", "10.2.7.", 7, 8}, Row{"127.0.0.255", "127.0.0.", 0, 1},
                           Row{"127.255.255.255", "192.168.1.", 1, 2}, Row{"10.2.255.255", "192.168.1.", 1, 2}}) {
        SCOPED_TRACE(row.broadcast);
        Read r;
        r.addresses.update([&](ControllerAddresses& a) { a.broadcastAddress = row.broadcast; });
        ASSERT_EQ(r.from(nexloPointDatabaseBytes(smallProject(), true, 3)), ReadPointDatabaseStatus::Read);
        const auto a = r.addresses.snapshot();
        EXPECT_EQ(a->networkPrefix, row.prefix);
        EXPECT_EQ(a->networkA, row.a);
        EXPECT_EQ(a->networkB, row.b);
        // The header's text is stored in every row, also where the broadcast address decided the
        // prefix.
        EXPECT_EQ(a->databaseNetwork, "192.168.1.0");
        // A file without the header has no network text: none is kept from the one read before.
        ASSERT_EQ(r.from(nexloPointDatabaseBytes(smallProject(), false, 3)), ReadPointDatabaseStatus::Read);
        EXPECT_EQ(r.addresses.snapshot()->databaseNetwork, "");
    }
}

TEST(NexloReadPointDatabase, HandBuiltFilesOfBothForms)
{
    // Composed byte by byte (they also seed the fuzz target).
    const std::filesystem::path corpus = std::filesystem::path(DCS_TEST_DATA_DIR) / "fuzz" / "corpus";
    Read r;
    ASSERT_EQ(ReadPointDatabase(corpus / "header_two_stations.rdb", r.points, r.stations, r.addresses, r.log),
              ReadPointDatabaseStatus::Read);
    EXPECT_EQ(r.stations.g_stationNumbers, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(r.stations.g_listStation.GetAt(1)->m_address, "192.168.5.11");
    // The stations of this file are in 192.168.5, yet with a header the broadcast address decides.
    EXPECT_EQ(r.addresses.snapshot()->networkPrefix, "10.2.7.");
    ASSERT_EQ(ReadPointDatabase(corpus / "no_header.rdb", r.points, r.stations, r.addresses, r.log),
              ReadPointDatabaseStatus::Read);
    // The second file is read into the same objects, so station 7 in the first place shows that
    // the table of the file before was replaced.
    EXPECT_EQ(r.stations.g_processStations[0], 7);
    EXPECT_EQ(r.addresses.snapshot()->networkPrefix, "10.0.3.");
    EXPECT_EQ(r.addresses.snapshot()->networkA, 3);
    EXPECT_TRUE(r.log.texts().empty());
}

TEST(NexloReadPointDatabase, WithoutHeaderTheNetworkPrefixComesFromTheFirstStation)
{
    Read r;
    ASSERT_EQ(r.from(nexloPointDatabaseBytes(smallProject(), false, 3)), ReadPointDatabaseStatus::Read);
    EXPECT_EQ(r.addresses.snapshot()->networkPrefix, "192.168.5.");
    // The prefix ends in 5, so network A is 5 and network B is 6.
    EXPECT_EQ(r.addresses.snapshot()->networkB, 6);

    PointDatabase noStations = smallProject();
    // With no station record left, the first operator station's address supplies the prefix, here
    // "192.168.9.".
    noStations.listNodeProp.RemoveAll();
    ASSERT_EQ(r.from(nexloPointDatabaseBytes(noStations, false, 0)), ReadPointDatabaseStatus::Read);
    EXPECT_EQ(r.addresses.snapshot()->networkPrefix, "192.168.9.");
    // The reading before left two process stations in these tables; a file without stations must
    // clear them.
    EXPECT_EQ(r.stations.g_nProcessStations, 0);
    EXPECT_TRUE(r.stations.g_stationNumbers.empty());
}

TEST(NexloReadPointDatabase, StationCountsThatDifferFromTheRecords)
{
    Read r;
    // More announced than read: the message, and only the stations that were read are numbered.
    r.from(nexloPointDatabaseBytes(smallProject(), true, 5));
    EXPECT_EQ(r.log.texts(), std::vector<std::string>{"读取站信息出错！"});
    // The announced count is kept as the file gives it, 5, while the numbering stops at the
    // smaller of count and records, 3.
    EXPECT_EQ(r.stations.g_nStationCount, 5);
    EXPECT_EQ(r.stations.g_stationNumbers, (std::vector<std::int32_t>{3, 1, 60}));
    EXPECT_EQ(r.points.m_listAI.GetCount(), 2u);

    // Fewer announced: the first ones; the process-station table counts the process stations.
    r.log.clear();
    r.from(nexloPointDatabaseBytes(smallProject(), true, 1));
    EXPECT_EQ(r.stations.g_stationNumbers, std::vector<std::int32_t>{3});
    EXPECT_EQ(r.stations.g_nProcessStations, 2);
}

TEST(NexloReadPointDatabase, AtMost100ProcessStationsTheSmallestNumbers)
{
    PointDatabase db;
    // The stations are added from 101 down to 1. Cutting the list at 100 in file order would keep
    // 101 to 2, so the expected 1 to 100 shows that the smallest numbers are chosen before the
    // cut.
    for (int n = 101; n >= 1; --n) {
        auto s = std::make_shared<CNodeProp>();
        s->m_station = n;
        s->m_word1 = 2;
        db.listNodeProp.AddTail(s);
    }
    Read r;
    r.from(nexloPointDatabaseBytes(db, true, 101));
    EXPECT_EQ(r.log.texts().size(), 1u);
    EXPECT_EQ(r.stations.g_nProcessStations, 100);
    EXPECT_EQ(r.stations.g_processStations[0], 1);
    EXPECT_EQ(r.stations.g_processStations[99], 100);
    // The limit of 100 belongs to the process-station table; the station numbers hold all 101.
    EXPECT_EQ(r.stations.g_stationNumbers.size(), 101u);
}

TEST(NexloReadPointDatabase, MissingOrDamagedFilesLeaveTheListsEmpty)
{
    Read r;
    // A good reading fills the lists first, so finding them empty below shows that a failed
    // opening clears them.
    r.from(nexloPointDatabaseBytes(smallProject(), true, 3));
    // The process id keeps test runs at the same time from sharing a name. Nothing exists under
    // this path; the files written below add ".rdb" to it.
    const auto missing = std::filesystem::temp_directory_path() / ("nexlo_no_db_" + std::to_string(::getpid()));
    EXPECT_EQ(ReadPointDatabase(missing, r.points, r.stations, r.addresses, r.log),
              ReadPointDatabaseStatus::CannotOpen);
    EXPECT_EQ(r.log.texts(), std::vector<std::string>{"Couldn't open source file: No such file or directory"});
    EXPECT_TRUE(r.points.m_listAI.IsEmpty());
    EXPECT_TRUE(r.stations.g_listStation.IsEmpty());
    EXPECT_TRUE(r.stations.g_stationNumbers.empty());

    // A damaged one is told in Chinese, naming the file (where it ends goes to standard error only),
    // from bytes and from a file alike.
    const Bytes whole = nexloPointDatabaseBytes(smallProject(), true, 3);
    const auto file = missing.string() + ".rdb";
    // The cuts give an empty file, one that ends inside the first int32, one that ends after 40
    // bytes and one that lacks just its last byte. Even the last must leave no list filled.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{40}, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        const Bytes bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        r.log.clear();
        EXPECT_EQ(r.from(bytes), ReadPointDatabaseStatus::Damaged);
        EXPECT_EQ(r.log.texts(), std::vector<std::string>{"点数据库文件Rdb_e.rdb不完整或已损坏，不能读取。"});
        EXPECT_TRUE(r.points.m_listTM.IsEmpty());
        EXPECT_TRUE(r.points.m_listAI.IsEmpty());

        r.log.clear();
        writeFileAtomic(file, bytes);
        EXPECT_EQ(ReadPointDatabase(file, r.points, r.stations, r.addresses, r.log), ReadPointDatabaseStatus::Damaged);
        // Read from disk, the message names the whole path, where the bytes above were named
        // Rdb_e.rdb.
        EXPECT_EQ(r.log.texts(), std::vector<std::string>{"点数据库文件" + file + "不完整或已损坏，不能读取。"});
        EXPECT_TRUE(r.points.m_listAI.IsEmpty());
    }

    // Read from a file.
    writeFileAtomic(file, whole);
    // The same objects take a whole file again after the refused ones.
    EXPECT_EQ(ReadPointDatabase(file, r.points, r.stations, r.addresses, r.log), ReadPointDatabaseStatus::Read);
    EXPECT_EQ(r.points.m_listAI.GetCount(), 2u);
    std::filesystem::remove(file);
}

TEST(NexloReadPointDatabase, AFileWrittenInPlaceWhileItIsReadIsRefusedNamingIt)
{
    const auto folder = std::filesystem::temp_directory_path() / ("nexlo_changed_db_" + std::to_string(::getpid()));
    // The hook is called after each chunk, which lets the helper act on the file in the middle of
    // a reading. Each attempt must end refused or with the contents of one whole file.
    dcs::testing::expectChangesDuringLoadRefusedOrLoadedWhole(
        folder / "RDB_E.rdb",
        [](const std::filesystem::path& file, const std::function<void(std::uint64_t)>& chunkRead) {
            // A new Read for each call keeps messages and lists of one attempt out of the next.
            Read r;
            r.from(nexloPointDatabaseBytes(smallProject(), true, 3)); // what an earlier reading left
            const ReadPointDatabaseStatus status =
                ReadPointDatabase(file, r.points, r.stations, r.addresses, r.log, chunkRead);
            std::string said;
            for (const std::string& text : r.log.texts())
                said += text + "\n";
            if (status != ReadPointDatabaseStatus::Read) {
                // rfind from position 0 can match at the start alone, so this asks whether the
                // text begins with these words. The earlier reading logs nothing, since its count
                // of 3 fits, so what is found here comes from the file.
                EXPECT_EQ(said.rfind("点数据库文件", 0), 0u) << "the message alone: " << said;
                EXPECT_TRUE(r.stations.g_stationNumbers.empty());
                EXPECT_TRUE(r.points.m_listCard.IsEmpty());
            }
            // The outcome carries the stations and AI points that were taken together with the
            // messages, so the helper can judge contents as well as status.
            return dcs::testing::ReaderOutcome{status == ReadPointDatabaseStatus::Read,
                                               dcs::testing::takenText(r.stations.g_listStation, r.points.m_listAI),
                                               said};
        });
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace dcs::simulator
