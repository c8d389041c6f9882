// The start-up sequence below a test program folder: the stop at the first missing file, "conf.txt"
// in both display modes, the operator level of the last entry of the user's name, "NoUser", the
// station list and octets, the history station's address; the application's start order.
#include "station/core/display_refresh.h"
#include "station/core/station_startup.h"

#include "platform/file/file.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"
#include "platform/users/testing/user_table_bytes.h"
#include "sample_plant/point_lists/point_csv.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::station;

namespace {

// Runs the station's start-up against a scratch project folder and compares the filled station
// with what the files say. The fixture writes a user table, a point database and conf.txt and sets
// the user name in the registry; tests then change one of these and call InitialUpdate, or hand
// bytes straight to ParseStationConfiguration. The log declared here keeps messages in order, so
// wording and count can be checked. The user table is needed first, then conf.txt, then the point
// database, and a stop leaves the later ones unread. The last test covers StartInstance, which
// opens the shared areas after its checks.
struct ShownLog : Log {
    std::vector<Message> shown;
    void Show(const Message& m) override { shown.push_back(m); }
};

// The level goes into rights[5], the field from which currentOperatorLevel is expected to come.
userstest::UserEntry Operator(const char* name, std::int32_t level)
{
    auto u = userstest::User(name, 1);
    u.rights[5] = level;
    return u;
}

// Members are built in declaration order, so home can use the session's directory. Google Test
// makes a new fixture for each test, so a file removed in one test is written again for the next.
struct Startup : ::testing::Test {
    ipctest::ScratchSession session;
    std::filesystem::path home = session.dir() / "home";
    OperatorStation station;
    ShownLog log;

    void SetUp() override
    {
        std::filesystem::create_directories(home / "Project" / "DataBase");
        // The name op stands twice with another user between. Level 3 is then the one right
        // answer: 2 would mean that the first entry was taken, and 4 the highest level or another
        // user's.
        writeFileAtomic(home / "Project" / "PassWord.psd",
                        userstest::UserTableBytes({Operator("op", 2), Operator("值长", 4), Operator("op", 3)}));
        // The two CNodeProp rows give stations 1 and 2 of the expected station list. The third
        // octet of the header address, 3, is the expected octet of network A.
        savePointDatabase(parsePointCsv("header,-1,10.20.3.0,0,0\n"
                                        "CNodeProp,1,2,10.20.3.1,10,20,一号站\n"
                                        "CNodeProp,2,2,10.20.3.2,10,20,二号站\n"
                                        "CDataAI,4,1,4,A,a\n"
                                        "CDataDI,9,1,6,D,d\n"),
                          home / "Project" / "DataBase" / "Rdb_e.rdb");
        conf("0\r\n2\r\n2\r\n3\r\n4\r\nProject\\Graph\r\n6\r\n7\r\n8\r\n主图.grap\r\nsecond.grap");
        user("op");
    }
    // Converts to GBK, so the Chinese picture names also test the decoding of the file.
    void conf(std::string_view text) { writeFileAtomic(home / "conf.txt", utf8ToGbk(text)); }
    // An empty optional deletes the value, so that a test can run without a user name. A failed
    // assertion returns from this function alone: Google Test skips the test body if the call came
    // from SetUp, but a body that made the call itself goes on.
    static void user(std::optional<std::string> name)
    {
        auto key = registry::Key::create(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS");
        ASSERT_TRUE(key);
        if (name)
            ASSERT_TRUE(key->set("UserName", *name));
        else
            key->remove("UserName");
    }
};

TEST_F(Startup, EverythingRead)
{
    // One log is passed for both message parameters, so the count of two further down covers both.
    ASSERT_EQ(InitialUpdate(station, home, log, log), StartupStop::None);
    EXPECT_EQ(station.currentUser, "op");
    EXPECT_EQ(station.currentOperatorLevel, 3) << "the later of the two entries";
    const StationConfiguration& c = station.configuration;
    EXPECT_EQ(c.displayMode, 2);
    EXPECT_TRUE(c.twoPictureMode);
    EXPECT_EQ(c.pictureFolder, home / "Project" / "Graph");
    EXPECT_EQ(c.firstPicture, home / "Project" / "Graph" / "主图.grap");
    EXPECT_EQ(c.currentPicture, c.firstPicture);
    EXPECT_EQ(c.secondPicture, home / "Project" / "Graph" / "second.grap") << "a last line without a line end";
    // The page list holds the plain name, without the folder that firstPicture has in front.
    EXPECT_EQ(c.pageList[0], "主图.grap");
    const StationTables& t = station.state.tables;
    EXPECT_EQ(t.stationNumbers, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(t.networkAOctet, 3);
    EXPECT_EQ(t.networkBOctet, 4);
    // Freshly loaded points start as acknowledged.
    EXPECT_EQ(station.state.points.Of(PointKind::AI)[0].live.alarmAcknowledged, 1);
    EXPECT_EQ(station.state.points.Of(PointKind::DI)[0].live.alarmAcknowledged, 1);
    EXPECT_EQ(station.historyStationAddress, kDefaultHistoryStationAddress) << "no HisIP.ini";
    EXPECT_EQ(log.shown.size(), 2u) << "the two stations have no faceplate file";

    // The text is cut by length alone: 192.168.100.200.300 is 4 + 4 + 4 + 4 + 3 characters, and
    // the remaining .4 is dropped. A second station keeps the first run's address out of the
    // result.
    writeFileAtomic(home / "Project" / "HisIP.ini", utf8ToGbk("[历史站IP]\nHisIP=192.168.100.200.300.4\n"));
    OperatorStation again;
    InitialUpdate(again, home, log, log);
    EXPECT_EQ(again.historyStationAddress, "192.168.100.200.300") << "19 characters";
}

// A "HisIP.ini" saved as UTF-16 is refused whole and said once to the accounts, not taken in
// silence for this computer's address; the station then takes this computer as with no file.
TEST_F(Startup, AHistoryAddressFileInUtf16IsSaid)
{
    const std::u16string text = u"[历史站IP]\r\nHisIP=10.20.3.200\r\n";
    // FF FE is the byte order mark of UTF-16LE; the loop then writes the low byte of each unit
    // before the high one.
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    // Written as raw bytes, since the GBK conversion used for the other files would spoil the
    // encoding.
    writeFileAtomic(home / "Project" / "HisIP.ini", Bytes(bytes.begin(), bytes.end()));
    // A separate log for the last parameter, so that the count below shows where the line went and
    // that it came once.
    ShownLog lines;
    ASSERT_EQ(InitialUpdate(station, home, log, lines), StartupStop::None);
    EXPECT_EQ(station.historyStationAddress, kDefaultHistoryStationAddress);
    const auto said = std::ranges::count_if(lines.shown, [](const Message& m) {
        return m.text == "HisIP.ini is UTF-16LE text, not GBK or UTF-8; nothing is taken from it";
    });
    EXPECT_EQ(said, 1);
}

TEST_F(Startup, ConfigurationModes)
{
    const std::string longName(100, 'x');
    struct Case {
        std::string text;
        bool two;
        std::string first, second;
    } cases[] = {
        {"0\n1\n2\n3\n4\nG\n6\n7\n8\na.grap\nb.grap\n", false, "a.grap", ""},
        {"0\n 2 \n2\n3\n4\nG\n6\n7\n8\na.grap\nb.grap", true, "a.grap", "b.grap"},
        {"0\n2\n2\n3\n4\nG\n6\n7\n8\n" + longName + "\n", true, std::string(80, 'x'), ""},
        {"0\n2 two pictures\n2\n3\n4\nG\n6\n7\n8\na.grap\nb.grap", true, "a.grap", "b.grap"},
        // A mode that is no number shows one picture.
        {"0\n2a\n2\n3\n4\nG\n6\n7\n8\na.grap\nb.grap", false, "a.grap", ""},
        {"0\n2O\n2\n3\n4\nG\n6\n7\n8\na.grap\nb.grap", false, "a.grap", ""},
        {"0\n4294967298\n2\n3\n4\nG\n6\n7\n8\na.grap\nb.grap", false, "a.grap", ""},
    };
    for (const Case& c : cases) {
        // No GBK conversion is needed, as these texts are ASCII and have the same bytes in both
        // encodings. The view borrows c.text, which outlives the call.
        const StationConfiguration s = ParseStationConfiguration(
            ByteView(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()), home);
        EXPECT_EQ(s.twoPictureMode, c.two) << c.text;
        EXPECT_EQ(s.firstPicture.filename(), c.first) << c.text;
        EXPECT_EQ(s.secondPicture.empty() ? "" : s.secondPicture.filename().string(), c.second) << c.text;
    }
}

// Two wordings are expected: one for text that is no whole number, nan included, and one that
// names the range for 2147483648, one above the largest 32-bit integer. A bad mode is no reason to
// stop, so start-up runs to its end in each row.
TEST_F(Startup, AModeThatIsNoNumberIsSaid)
{
    const struct {
        std::string mode;
        std::string note;
    } rows[] = {
        {"2a", "conf.txt line 2: the display mode \"2a\" is not a whole number; one picture is shown"},
        {"1OO", "conf.txt line 2: the display mode \"1OO\" is not a whole number; one picture is shown"},
        {"nan", "conf.txt line 2: the display mode \"nan\" is not a whole number; one picture is shown"},
        {"2147483648", "conf.txt line 2: the display mode \"2147483648\" is not a whole number in "
                       "-2147483648..2147483647; one picture is shown"},
        {" 2 ", ""},
    };
    for (const auto& r : rows) {
        conf("0\n" + r.mode + "\n2\n3\n4\nG\n6\n7\n8\na.grap\n");
        OperatorStation s;
        // The log is shared by the rows, so the messages of the row before must go.
        log.shown.clear();
        EXPECT_EQ(InitialUpdate(s, home, log, log), StartupStop::None) << r.mode;
        // Messages on other matters, such as the missing faceplate files, are passed over.
        std::vector<std::string> texts;
        for (const Message& m : log.shown)
            if (m.text.starts_with("conf.txt"))
                texts.push_back(m.text);
        EXPECT_EQ(texts, r.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.note}) << r.mode;
    }
}

// A "conf.txt" saved as UTF-16 is refused whole and said; one saved as UTF-8 with its mark is
// read as UTF-8.
TEST_F(Startup, AUtf16ConfigurationIsRefusedAndMarkedUtf8Read)
{
    // An ASCII character followed by a zero byte is UTF-16LE. No byte order mark is put in front,
    // so the encoding has to be recognised from the bytes.
    std::string wide;
    for (const char c : std::string("0\r\n2\r\n2\r\n3\r\n4\r\nG\r\n6\r\n7\r\n8\r\na.grap\r\n"))
        wide += std::string{c, '\0'};
    const StationConfiguration refused =
        ParseStationConfiguration(ByteView(reinterpret_cast<const std::uint8_t*>(wide.data()), wide.size()), home);
    EXPECT_EQ(refused.notes, std::vector<std::string>{"conf.txt is UTF-16LE text, not GBK or UTF-8; nothing is taken "
                                                      "from it, and no picture is named"});
    EXPECT_EQ(refused.displayMode, 0);
    EXPECT_TRUE(refused.pageList[0].empty());

    const std::string marked = "\xEF\xBB\xBF画面配置\r\n2\r\n\r\n\r\n\r\nProject\\Graph\r\n\r\n\r\n\r\n主图.grap\r\n";
    const StationConfiguration read =
        ParseStationConfiguration(ByteView(reinterpret_cast<const std::uint8_t*>(marked.data()), marked.size()), home);
    EXPECT_TRUE(read.notes.empty());
    EXPECT_EQ(read.displayMode, 2);
    EXPECT_EQ(read.pageList[0], "主图.grap");
}

TEST_F(Startup, StopsAtTheFirstMissingFileAndTheRefreshStillRuns)
{
    std::filesystem::remove(home / "Project" / "PassWord.psd");
    EXPECT_EQ(InitialUpdate(station, home, log, log), StartupStop::NoUserTable);
    EXPECT_TRUE(station.state.tables.stationNumbers.empty()) << "the point database is not read";
    EXPECT_TRUE(station.configuration.firstPicture.empty()) << "conf.txt is not read";
    EXPECT_TRUE(log.shown.empty()) << "silent";
    LiveValueViews views; // never opened: every view empty
    // After the stop the station has no points and the views no memory, yet the refresh must still
    // leave a buffer of full size.
    RefreshLiveValues(station.state, RefreshViews::Of(views), 1);
    EXPECT_EQ(station.state.refreshBuffer.size(), kRefreshBufferSize);

    writeFileAtomic(home / "Project" / "PassWord.psd", userstest::UserTableBytes({Operator("op", 2)}));
    std::filesystem::remove(home / "conf.txt");
    OperatorStation noConf;
    EXPECT_EQ(InitialUpdate(noConf, home, log, log), StartupStop::NoConfiguration);
    // The log was empty before this run, so the one message comes from the missing conf.txt.
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, "找不到图形配置文件conf.txt");
    EXPECT_TRUE(noConf.state.tables.stationNumbers.empty());
}

TEST_F(Startup, WithoutTheUserNameNoUserAndLevelZero)
{
    user(std::nullopt);
    // A missing user name does not stop the sequence; it gives a message, the first one shown, and
    // a user without rights.
    EXPECT_EQ(InitialUpdate(station, home, log, log), StartupStop::None);
    EXPECT_EQ(station.currentUser, "NoUser");
    EXPECT_EQ(station.currentOperatorLevel, 0);
    ASSERT_FALSE(log.shown.empty());
    EXPECT_EQ(log.shown[0].text, "用户信息错误!");
}

// Replaces the process and window checks and notes the order of calls. The comma in each override
// records the name first and then returns the preset answer.
struct Checks : InstanceChecks {
    bool running = false, launcher = true, window = true;
    std::vector<std::string> calls;
    bool ActivateRunningInstance() override { return calls.push_back("instance"), running; }
    bool LauncherRunning() override { return calls.push_back("launcher"), launcher; }
    bool ShowMainWindow() override { return calls.push_back("window"), window; }
};

TEST_F(Startup, ApplicationStartOrder)
{
    Checks c;
    LiveValueViews views;
    EXPECT_EQ(StartInstance(c, views), InstanceStart::Run);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"instance", "launcher", "window"}));
    EXPECT_TRUE(views.NetworkStateMapped());
    EXPECT_EQ(views.PointArea(0).size(), 200000u);
    EXPECT_EQ(views.BlockArea(0).size(), 50000u);
    EXPECT_EQ(views.failed(), 0u);
    EXPECT_TRUE(SharedMemory::exists("SharedMapping9")) << "created zero-filled";
    // Closed here so that the check after the two refused starts shows whether either of them
    // opened an area.
    views.Close();

    Checks second;
    second.running = true;
    EXPECT_EQ(StartInstance(second, views), InstanceStart::AnotherInstance);
    Checks noLauncher;
    noLauncher.launcher = false;
    EXPECT_EQ(StartInstance(noLauncher, views), InstanceStart::NoLauncher);
    EXPECT_EQ(noLauncher.calls.size(), 2u) << "no area before the launcher check";
    EXPECT_FALSE(views.NetworkStateMapped());

    // An area that exists too small for its view reads as zeros.
    SharedMemory::remove("DeviceName");
    // The name is removed first because an area already there would be opened at its old size. 100
    // bytes are too few for the 50000-byte view.
    SharedMemory small = SharedMemory::createOrOpen("DeviceName", 100);
    Checks again;
    StartInstance(again, views);
    EXPECT_EQ(views.failed(), 1u);
    EXPECT_EQ(views.BlockArea(0).size(), 50000u);
    // Removes the areas by name, so that a later test does not meet the 100-byte one.
    for (const char* name : protocol::kPointAreaNames)
        SharedMemory::remove(name);
    for (const char* name : protocol::kBlockAreaNames)
        SharedMemory::remove(name);
    SharedMemory::remove(protocol::kNetworkStateAreaName);
}

} // namespace
