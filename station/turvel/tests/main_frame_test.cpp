// Turvel started in the test process: the launcher guard, one running copy, the start-up through
// the view's first update, the frame's texts and about box, the messages through the window class
// ("NSGetData" over hand-built area bytes, "LR77", "MR77", "GetData"), and the full-screen
// rectangle over the screens.
#include "platform/bytes/bytes.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/registry/registry.h"
#include "platform/shm/shm.h"
#include "platform/ui/launcher_check.h"
#include "protocol/live_value_areas.h"
#include "protocol/network_state_area.h"
#include "station/turvel/pelmon_app.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "station/turvel/turvel_texts.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::station;
using namespace dcs::station::test;

namespace {

// Runs the real application object inside a scratch session and checks what it shows and stores.
// Session prepares the surroundings the start depends on (launcher window, registry flag, project
// folder), and Started then runs the start-up in them and keeps its result. Tests declare the
// session first, so the application is gone before the session's areas are removed. PutWords and
// Sized build the raw bytes that the message handlers parse. Some messages are posted through the
// window class and need the event loop, others go straight to the frame's handlers.
struct Session {
    ipctest::ScratchSession session;
    std::optional<ipctest::LauncherEndpoint> launcher;
    std::filesystem::path home = session.dir() / "home";
    explicit Session(const char* ignivoRun = "Y", bool launcherWindow = true)
    {
        if (launcherWindow)
            launcher.emplace();
        registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram))
            ->set("bIgnivoRun", std::string(ignivoRun));
        WriteTurvelProject(home, {});
    }
    // The areas are found by name, so one left behind could be seen by the next test, which may
    // expect none to be mapped. This body runs before the members are destroyed, while the scratch
    // session still exists.
    ~Session()
    {
        for (const char* name : protocol::kPointAreaNames)
            SharedMemory::remove(name);
        SharedMemory::remove(protocol::kNetworkStateAreaName);
    }
};

// The logs are declared before the application that is built with them, so they exist first and
// outlive it. A refused start does not throw; it leaves ran false for the test to check.
struct Started {
    KeptLog boxes, lines;
    CPelmonApp app{boxes, lines};
    bool ran = false;
    explicit Started(const Session& s)
    {
        app.SetProgramFolder(s.home);
        app.SetReceivePictures(false);
        ran = app.InitInstance();
    }
};

// The position counts 32-bit words, not bytes: word 17 is byte 68. The caller keeps all the values
// within the area.
void PutWords(std::span<std::uint8_t> area, std::size_t word, std::initializer_list<std::int32_t> values)
{
    for (std::int32_t v : values) {
        storeLE<std::int32_t>(area.data() + 4 * word, v);
        ++word;
    }
}

Bytes Sized(std::size_t n, std::uint8_t fill = 0) { return Bytes(n, fill); }

} // namespace

TEST(TurvelStart, WithoutTheLauncherTheMessageAndNoArea)
{
    // Each case breaks one half of the guard: the flag says no although the window exists, then
    // the flag says yes without a window.
    for (const auto& [run, window] : {std::pair{"N", true}, std::pair{"Y", false}}) {
        Session s(run, window);
        Started t(s);
        EXPECT_FALSE(t.ran);
        EXPECT_TRUE(t.boxes.saw(ui::kLauncherMessage));
        EXPECT_EQ(t.app.MainFrame(), nullptr);
        EXPECT_FALSE(t.app.Station().areas.NetworkStateMapped());
        EXPECT_FALSE(t.app.Station().areas.PointAreaMapped(0));
    }
}

TEST(TurvelStart, TakesTheStationStatesOfTheStatusAreaAtStartWithoutWaitingForNSGetData)
{
    Session s;
    // A plant already running: station 1 online on both networks before the station starts.
    SharedMemory area = SharedMemory::createOrOpen(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize);
    // Written before the application is constructed, because no message follows and only the read
    // at start can bring these values in. Words 0 and 1 are the header; station 1's block starts
    // at word 2, which puts network A at word 6, network B at word 7 and online at word 8.
    PutWords(area.bytes(), 0, {9, 9});
    PutWords(area.bytes(), 2, {1, 2, 0, 1, /*A*/ 1, /*B*/ 1, /*online*/ 1, 0, 0, 0, 0, /*n*/ 0, 0, 0, 0});
    Started t(s);
    ASSERT_TRUE(t.ran);
    const StationTables& tables = t.app.Station().station.state.tables;
    EXPECT_EQ(tables.statusRecords[1].online, 1) << "read once at start";
    EXPECT_EQ(tables.statusRecords[1].networkAUp, 1);
    EXPECT_EQ(tables.statusRecords[1].networkBUp, 1);
}

TEST(TurvelStart, StartsOnceLoadsTheStationAndTakesTheMessages)
{
    Session s;
    Started t(s);
    ASSERT_TRUE(t.ran);
    // An unexpected box fails the test with its own text, which tells more than a count would.
    for (const Message& m : t.boxes.messages)
        ADD_FAILURE() << m.text;
    CMainFrame* frame = t.app.MainFrame();
    TurvelStation& st = t.app.Station();
    EXPECT_TRUE(st.areas.NetworkStateMapped());
    EXPECT_EQ(st.station.currentOperatorLevel, 3);
    EXPECT_EQ(st.station.state.tables.stationNumbers, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(st.display.operation.operateMode, 1);
    EXPECT_EQ(st.display.operation.operationEnable, 1);
    EXPECT_EQ(st.display.operation.pointWindowMode, 0);
    EXPECT_TRUE(frame->View()->TimerRunning(kRefreshTimer));
    EXPECT_EQ(ipc::findProgramWindow(kAppName), std::string(kMainWindowClass));

    // A second start finds the first and ends quietly.
    {
        // Separate logs, so that a message from the second start cannot be mistaken for one of the
        // first.
        KeptLog boxes, lines;
        CPelmonApp second(boxes, lines);
        second.SetProgramFolder(s.home);
        EXPECT_FALSE(second.InitInstance());
        EXPECT_TRUE(boxes.messages.empty());
    }

    // "NSGetData": two words of header, then per listed station a block of 15 + 2n words.
    SharedMemory area = SharedMemory::createOrOpen(protocol::kNetworkStateAreaName, protocol::kNetworkStateAreaSize);
    const std::string frameClass(kMainWindowClass);
    PutWords(area.bytes(), 0, {9, 9});
    PutWords(area.bytes(), 2, {11, 12, 2, 53, 1, 0, 1, 0, 1, 0, 0, /*n*/ 0, 0, 0, 0});
    // With n = 0 the first block takes 15 words, so the second starts at word 2 + 15 = 17.
    PutWords(area.bytes(), 17, {21, 22, 0, 2, 0, 1, 1, 0, 0, 0, 0, /*n*/ 0, 0, 0, 0});
    ASSERT_TRUE(ipc::postMessage(frameClass, ipc::WindowMessage{"NSGetData", 0, 0, {}}));
    const StationTables& tables = st.station.state.tables;
    // The wait runs the event loop that delivers the posted message. 21 stands in the last block,
    // so once it arrives the whole area has been taken.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tables.statusRecords[2].statusWord1 == 21; }, 10000));
    EXPECT_EQ(tables.statusRecords[1].statusWord1, 11);
    EXPECT_EQ(tables.statusRecords[1].statusWord2, 12);
    EXPECT_EQ(tables.statusRecords[1].redundancy, 2);
    EXPECT_EQ(tables.statusRecords[1].addressNumber, 53);
    EXPECT_EQ(tables.statusRecords[1].networkAUp, 1);
    EXPECT_EQ(tables.statusRecords[1].online, 1);
    EXPECT_EQ(tables.statusRecords[1].partnerNetworkA, 0);
    EXPECT_EQ(tables.statusRecords[1].partnerNetworkB, 1);
    EXPECT_EQ(tables.statusRecords[2].networkBUp, 1);

    // n = 2: the second station's block begins 4 words later.
    PutWords(area.bytes(), 2, {31, 12, 2, 53, 1, 0, 1, 0, 1, 0, 0, /*n*/ 2, 7, 7, 7, 7, 0, 0, 0});
    PutWords(area.bytes(), 21, {41, 22, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    // Called directly, the handler finishes before it returns and no wait is needed.
    frame->OnNSGetData(0, 0);
    EXPECT_EQ(tables.statusRecords[1].statusWord1, 31);
    EXPECT_EQ(tables.statusRecords[2].statusWord1, 41);

    // An n that takes the block past the area: nothing is read beyond it, the records keep theirs.
    PutWords(area.bytes(), 2, {51, 12, 2, 53, 1, 0, 1, 0, 1, 0, 0, /*n*/ 100000, 0, 0, 0});
    // The block would be 15 + 2 * 100000 = 200015 words long. Its own first words lie inside the
    // area, yet 51 is not taken either: a block is stored whole or not at all.
    frame->OnNSGetData(0, 0);
    EXPECT_EQ(tables.statusRecords[1].statusWord1, 31);
    EXPECT_EQ(tables.statusRecords[2].statusWord1, 41);
    EXPECT_EQ(frame->OnGetData(0, 0), 0);

    // "LR77" for the RT point 5 carries kind 1; a packet one byte short changes nothing.
    Bytes lr(135, 0);
    // The packet's fields are unaligned: the kind at byte 11, the point number at 15 and the value
    // at 19.
    storeLE<std::int32_t>(lr.data() + 11, 1);
    storeLE<std::int32_t>(lr.data() + 15, 5);
    storeLE<std::int32_t>(lr.data() + 19, 4242);
    ASSERT_TRUE(ipc::postMessage(frameClass, ipc::copyDataMessage(ipc::copyDataTag("LR77"), lr)));
    const auto& rt = *st.station.state.database.listDataRT.GetAt(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rt.m_word2 == 4242; }, 10000));
    // 99 differs from the stored 4242, so a short packet that was applied after all would show in
    // the last check.
    storeLE<std::int32_t>(lr.data() + 19, 99);
    EXPECT_EQ(frame->OnCopyData(ipc::copyDataTag("LR77"), ByteView(lr.data(), 134)), PacketResult::Ignored);
    EXPECT_EQ(frame->OnCopyData(ipc::copyDataTag("LR77"), Sized(1001)), PacketResult::Ignored);
    EXPECT_EQ(rt.m_word2, 4242);

    // "MR77": one point (DI 2), then a list of 1001 entries, ignored.
    const StationPoint* di2 = st.station.state.points.Find(PointKind::DI, 2);
    const StationPoint* di1 = st.station.state.points.Find(PointKind::DI, 1);
    ASSERT_TRUE(di1 && di2);
    // Both points start unacknowledged, so a 1 can come only from the packets below.
    const_cast<StationPoint*>(di1)->live.alarmAcknowledged = 0;
    const_cast<StationPoint*>(di2)->live.alarmAcknowledged = 0;
    Bytes one(19, '0');
    // A 0 at byte 7 goes with the single-point form, whose kind and number are 16-bit values at
    // bytes 15 and 17; the list below has -1 there. Kind 4 selects the DI points.
    storeLE<std::int32_t>(one.data() + 7, 0);
    storeLE<std::int16_t>(one.data() + 15, 4);
    storeLE<std::int16_t>(one.data() + 17, 2);
    ASSERT_TRUE(ipc::postMessage(frameClass, ipc::copyDataMessage(ipc::copyDataTag("MR77"), one)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return di2->live.alarmAcknowledged == 1; }, 10000));
    // The length matches the count, 15 + 6 * 1001 = 6021 bytes, so the packet is refused for its
    // number of entries and not for being cut short.
    Bytes list(15 + 6 * 1001, 0);
    storeLE<std::int32_t>(list.data() + 7, -1);
    storeLE<std::int32_t>(list.data() + 11, 1001);
    for (std::size_t i = 0; i < 1001; ++i) {
        storeLE<std::int16_t>(list.data() + 15 + 6 * i, 4);
        storeLE<std::int16_t>(list.data() + 17 + 6 * i, 1);
    }
    EXPECT_EQ(frame->OnCopyData(ipc::copyDataTag("MR77"), list), PacketResult::Ignored);
    EXPECT_EQ(di1->live.alarmAcknowledged, 0);
    // The same entries with a count of 2 and a length of 15 + 2 * 6 = 27 bytes are accepted. Both
    // name DI 1, and the repeat does no harm.
    storeLE<std::int32_t>(list.data() + 11, 2);
    list.resize(15 + 12);
    EXPECT_EQ(frame->OnCopyData(ipc::copyDataTag("MR77"), list), PacketResult::Applied);
    EXPECT_EQ(di1->live.alarmAcknowledged, 1);
    // An unknown tag gives no result at all, as distinct from Ignored, which is a known tag with a
    // refused packet.
    EXPECT_EQ(frame->OnCopyData(ipc::copyDataTag("XR77"), list), std::nullopt);
}

TEST(TurvelFrame, TextsAboutBoxAndFullScreenRectangle)
{
    Session s;
    Started t(s);
    ASSERT_TRUE(t.ran);
    CMainFrame* frame = t.app.MainFrame();
    const std::vector<std::pair<int, QString>> items = {
        {32771, "全屏显示"}, {57667, "帮助主题(&H)"}, {57664, "关于 Pelmon(&A)..."}, {57856, "插入新对象(&N)..."}};
    for (const auto& [id, text] : items) {
        ASSERT_NE(frame->Action(id), nullptr) << id;
        EXPECT_EQ(frame->Action(id)->text(), text);
    }
    // The command exists with its text but cannot be chosen.
    EXPECT_FALSE(frame->Action(57856)->isEnabled());
    const QList<QAction*> menus = frame->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[1]->text(), QString("查看(&V)"));
    EXPECT_EQ(menus[2]->text(), QString("帮助(&H)"));

    // The box is owned here although the frame is passed in; it is deleted at the end of the test,
    // before the frame.
    std::unique_ptr<QDialog> about(CPelmonApp::MakeAboutBox(frame));
    EXPECT_EQ(about->windowTitle(), QString("关于 Pelmon"));
    bool version = false;
    for (const QLabel* l : about->findChildren<QLabel*>())
        version = version || l->text() == QString("Pelmon 1.0 版");
    EXPECT_TRUE(version);
    EXPECT_EQ(about->findChildren<QPushButton*>().size(), 1);

    // Screens side by side: three of four, or the two there are; the menu bar above them.
    const int bar = frame->menuBar()->sizeHint().height();
    // Listed out of order on purpose of the check: the leftmost screen comes second, yet the
    // rectangle must start at x = 0.
    const std::vector<QRect> four = {QRect(1920, 0, 1920, 1080), QRect(0, 0, 1920, 1080), QRect(3840, 0, 1920, 1080),
                                     QRect(5760, 0, 1920, 1080)};
    // Three screens of 1920 make 5760, which leaves out the one starting there. The top moves up
    // by the bar's height and the height grows by as much, so the bottom edge stays at 1080.
    EXPECT_EQ(frame->FullScreenRect(four), QRect(0, -bar, 5760, 1080 + bar));
    EXPECT_EQ(frame->FullScreenRect({QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)}),
              QRect(0, -bar, 2560, 1024 + bar));
    // Nothing here asks for full screen; the frame gets there by itself once the event loop runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->IsFullScreen(); }, 10000));
}
