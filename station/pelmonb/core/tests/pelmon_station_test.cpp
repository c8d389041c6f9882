// The main frame's loading below a test program folder: everything read (the later of two users of
// one name, the station list and octets, the faceplate index of stations 1 and 2 compiled by the
// real compiler, one holding an extended device drive, station 50 passed over, the history
// address); a missing user table or point database stopping the loading and the scan; a missing
// faceplate file passing over its station only; the tables' 200 users and 1000 blocks of a kind.
#include "station/pelmonb/core/live_value_scan.h"
#include "station/pelmonb/core/pelmon_station.h"
#include "station/pelmonb/core/tests/pelmonb_fixture.h"

#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/testing/compile_fixture.h"
#include "platform/file/file.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"
#include "platform/users/testing/user_table_bytes.h"
#include "sample_plant/point_lists/point_csv.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dcs;
using namespace dcs::station;
using namespace dcs::station::pelmonb;
using namespace dcs::station::pelmonb::test;

namespace {

// Checks PelmonB's loading in a scratch project that holds a user table, a point database,
// compiled faceplate files and a registry user name. The fixture writes these before each test; a
// test then adds, removes or overwrites single files and calls LoadPelmonStation, whose result and
// filled PelmonStation show how far the loading came. Users come first, then the point database,
// then the faceplate index, so a stop leaves the later parts empty. Operator puts the rights into
// slot 5 of a user entry, the value CurrentUserRights is compared with.
userstest::UserEntry Operator(const char* name, std::int32_t rights)
{
    auto u = userstest::User(name, 1);
    u.rights[5] = rights;
    return u;
}

// A station's faceplate file with a PID, a device drive numbered `device` and, when asked, an
// extended device drive (type 106).
void CompileStation(diagram::test::Compiler& compile, int station, int device, bool extended)
{
    diagram::CDovoDoc doc;
    // The station number decides the file name: station 1 gives graph_1.fbd, which SetUp copies
    // and one test removes.
    doc.m_station = station;
    diagram::DiagramBuilder b(doc);
    b.Place<diagram::CControlPid>(1, 200, -100, 70, 190);
    // Placed ahead of the plain drive, so that the index reader has to get past this block to find
    // the drive.
    if (extended)
        b.Place<diagram::CControlDeviceEx>(1, 400, -100, 70, 140);
    // The number given as rectCount comes back from the index as blockNumber, 7 for station 1 and
    // 8 for station 2.
    b.Place<diagram::CControlDevice>(1, 600, -100, 70, 140).rectCount = device;
    // A failed ASSERT returns from this helper only; SetUp goes on with its next step.
    ASSERT_TRUE(compile(doc).ok);
}

struct Loading : ::testing::Test {
    ipctest::ScratchSession session;
    diagram::test::Compiler compile;
    // Members are built in the order of their declaration, so compile has to stand before home,
    // which reads its project root.
    std::filesystem::path home = compile.project.root;
    std::unique_ptr<PelmonStation> station = std::make_unique<PelmonStation>();
    LineLog log;

    void SetUp() override
    {
        std::filesystem::create_directories(home / "Project" / "DataBase");
        // "op" stands in the table twice, with rights 2 and then 3, so a look-up that stopped at
        // the first match would give 2.
        writeFileAtomic(home / "Project" / "PassWord.psd",
                        userstest::UserTableBytes({Operator("op", 2), Operator("值长", 4), Operator("op", 3)}));
        // There is one point each of AI, AO and DI, which is why the tests can take element 0 of a
        // kind as the point listed here.
        savePointDatabase(parsePointCsv("header,-1,10.20.3.0,0,0\n"
                                        "CNodeProp,1,2,10.20.3.1,10,20,一号站\n"
                                        "CNodeProp,2,2,10.20.3.2,10,20,二号站\n"
                                        "CNodeProp,50,2,10.20.3.50,10,20,五十号站\n"
                                        "CDataAI,4,1,4,A,a\n"
                                        "CDataAO,5,1,4,O,o\n"
                                        "CDataDI,9,1,6,D,d\n"),
                          home / "Project" / "DataBase" / "Rdb_e.rdb");
        CompileStation(compile, 1, 7, false);
        CompileStation(compile, 2, 8, true);
        // Station 50 gets a valid file, so its absence from the index cannot come from a missing
        // one. The copy has to follow the first CompileStation, which writes graph_1.fbd.
        std::filesystem::copy_file(compile.project.fbd("graph_1.fbd"), compile.project.fbd("graph_50.fbd"));
        auto key = registry::Key::create(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS");
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->set("UserName", "op"));
    }
};

TEST_F(Loading, EverythingRead)
{
    // SetUp does not write this file. Loading without it still reaches ScanReady and adds no log
    // line, as the missing faceplate test shows.
    writeFileAtomic(home / "Project" / "HisIP.ini", utf8ToGbk("[历史站IP]\nHisIP=10.20.3.200\n"));
    ASSERT_EQ(LoadPelmonStation(*station, home, log, log), PelmonLoad::ScanReady);
    EXPECT_EQ(station->currentUser, "op");
    EXPECT_EQ(station->CurrentUserRights, 3) << "the later of the two entries";
    EXPECT_EQ(station->users.users.size(), 3u);
    const StationTables& t = station->state.tables;
    EXPECT_EQ(t.stationNumbers, (std::vector<std::int32_t>{1, 2, 50}));
    EXPECT_EQ(t.networkAOctet, 3);
    EXPECT_EQ(t.networkBOctet, 4);
    EXPECT_EQ(station->historyStationAddress, "10.20.3.200");
    EXPECT_EQ(station->state.points.Of(PointKind::AI)[0].live.alarmAcknowledged, 1);
    EXPECT_EQ(station->state.points.Of(PointKind::DI)[0].live.alarmAcknowledged, 1);

    // Table 0 holds the device drives and table 2 the PIDs. If station 50 were read, its copied
    // file would raise both counts to 3.
    const BlockValueTable& device = t.blockTables[0];
    ASSERT_EQ(device.count, 2) << "stations 1 and 2, not 50";
    EXPECT_EQ(device.entries[0].station, 1);
    EXPECT_EQ(device.entries[0].blockNumber, 7);
    EXPECT_EQ(device.entries[1].station, 2);
    EXPECT_EQ(device.entries[1].blockNumber, 8) << "read past the extended device drive";
    EXPECT_EQ(t.blockTables[2].count, 2) << "one PID each";
    // Entry 999 lies far beyond the loaded blocks, so its kind comes from presetting the whole
    // table and not from a file.
    for (std::size_t k = 0; k < kBlockKinds; ++k)
        EXPECT_EQ(t.blockTables[k].entries[999].kind, static_cast<std::int32_t>(k));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    // The points are indexed for the scan's look-ups.
    SetPointQuality(*station, 3, 5, true);
    // Kind 3, point 5 is the CDataAO row of SetUp. The flag on element 0 shows that the look-up by
    // point number reached its record.
    EXPECT_EQ(station->state.points.Of(PointKind::AO)[0].live.changeFlag, 1);
}

TEST_F(Loading, WithoutTheUserTableNothingIsLoaded)
{
    std::filesystem::remove(home / "Project" / "PassWord.psd");
    // The database and the faceplate files are still in place, so the empty tables below show that
    // loading stopped at the users.
    EXPECT_EQ(LoadPelmonStation(*station, home, log, log), PelmonLoad::NoUserTable);
    EXPECT_TRUE(station->users.users.empty());
    EXPECT_TRUE(station->state.tables.stationNumbers.empty());
    EXPECT_TRUE(station->state.points.Of(PointKind::AI).empty());
    EXPECT_EQ(station->state.tables.blockTables[0].count, 0);
    EXPECT_TRUE(station->historyStationAddress.empty());
    EXPECT_TRUE(log.lines.empty()) << "no message";
}

TEST_F(Loading, WithoutTheDatabaseOnlyTheUsers)
{
    std::filesystem::remove(home / "Project" / "DataBase" / "Rdb_e.rdb");
    EXPECT_EQ(LoadPelmonStation(*station, home, log, log), PelmonLoad::NoPointDatabase);
    // The rights are already set because the users are read before the database.
    EXPECT_EQ(station->CurrentUserRights, 3);
    EXPECT_TRUE(station->state.tables.stationNumbers.empty());
    EXPECT_EQ(station->state.tables.blockTables[0].count, 0);
    EXPECT_TRUE(station->historyStationAddress.empty());

    // A damaged database is said and stops the loading in the same place.
    writeFileAtomic(home / "Project" / "DataBase" / "Rdb_e.rdb", Bytes{1, 2, 3});
    // A fresh station keeps results of the first load out of the second. The damaged file gives
    // the same code as the missing one.
    auto again = std::make_unique<PelmonStation>();
    EXPECT_EQ(LoadPelmonStation(*again, home, log, log), PelmonLoad::NoPointDatabase);
    EXPECT_TRUE(log.mentions("Rdb_e.rdb"));
}

TEST_F(Loading, AMissingFaceplateFilePassesOverItsStation)
{
    std::filesystem::remove(compile.project.fbd("graph_1.fbd"));
    ASSERT_EQ(LoadPelmonStation(*station, home, log, log), PelmonLoad::ScanReady);
    const BlockValueTable& device = station->state.tables.blockTables[0];
    // Station 2's drive moves up to entry 0: a station passed over leaves no gap in the table.
    ASSERT_EQ(device.count, 1);
    EXPECT_EQ(device.entries[0].station, 2);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions("graph_1.fbd"));
}

TEST_F(Loading, TablesKeepTheirFirst200UsersAnd1000Blocks)
{
    std::vector<userstest::UserEntry> many;
    for (int i = 0; i < 201; ++i)
        many.push_back(Operator(("u" + std::to_string(i)).c_str(), i));
    // This is user 200 counting from 0, with rights 200. The table keeps u0 to u199, so "op" is
    // not found and the rights are 0, yet the loading goes on.
    many.back().name = "op";
    writeFileAtomic(home / "Project" / "PassWord.psd", userstest::UserTableBytes(many));
    ASSERT_EQ(LoadPelmonStation(*station, home, log, log), PelmonLoad::ScanReady);
    EXPECT_EQ(station->users.users.size(), 200u);
    EXPECT_EQ(station->CurrentUserRights, 0) << "the 201st user is not in the table";
    EXPECT_EQ(log.lines.size(), 1u);

    StationTables& t = station->state.tables;
    t.PresetBlockTables();
    // One place is left in the drive table: station 1's drive takes entry 999, and station 2's
    // finds the table full.
    t.blockTables[0].count = static_cast<std::int32_t>(kFaceplateTableEntries) - 1;
    // The line about the 201st user would otherwise be counted below.
    log.lines.clear();
    EXPECT_EQ(LoadFaceplateIndex(t, home, log), 1);
    EXPECT_EQ(t.blockTables[0].count, 1000);
    EXPECT_EQ(t.blockTables[0].entries[999].station, 1);
    EXPECT_EQ(t.blockTables[0].entries[1000].station, 0) << "nothing beyond the 1000 entries";
    EXPECT_EQ(log.lines.size(), 1u) << "one line for the kind";
}

} // namespace
