// The pop-up picture windows against the sample plant's controller process: a keypad button in the
// action window sets the analog manual station's set value, as its block monitor datagrams show; a
// level-1 operator is refused in both windows and nothing reaches the controller; a double click on
// a "MAO" button in the nested window sends its two frames about 100 ms apart on one connection.
#include "station/ui/popup_action_dlg.h"
#include "station/ui/popup_view_dlg.h"

#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/net/net.h"
#include "protocol/block_monitor_datagram.h"
#include "station/commands/tests/loopback_listener.h"
#include "station/commands/tests/road_fakes.h"
#include "station/core/block_index.h"
#include "station/objects/qv_button.h"
#include "station/objects/testing/station_fixture.h"
#include "station/ui/keypad_dlg.h"
#include "station/ui/testing/modal_script.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

using namespace std::chrono_literals;

namespace dcs::station::ui {
namespace {

namespace code = graphics::type_code;

// Runs the pop-up windows against a real controller process and judges them by what arrives at the
// other end. SetUp starts station 1, subscribes to a page with the frame built here and leaves a
// UDP socket listening; the tests then press buttons in a window and read the block's outputs from
// the datagrams through Watch. Modal dialogs are answered by a ModalScript that has to be filled
// before the press. The double-click test uses a TCP listener in place of station 3, because it
// needs the raw bytes and their timing.
Bytes StrFrame(std::int32_t station, std::int32_t page)
{
    // The length counts itself: 4 bytes of length, 3 of tag, 4 of station and 4 of page make 15,
    // with the fields at offsets 0, 4, 7 and 11, all without padding.
    Bytes b(15);
    storeLE<std::int32_t>(b.data(), 15);
    std::memcpy(b.data() + 4, "STR", 3);
    storeLE<std::int32_t>(b.data() + 7, station);
    storeLE<std::int32_t>(b.data() + 11, page);
    return b;
}

// Fills the AO keypad's set value and presses OK.
test::ModalScript::Step AoValue(std::string text)
{
    return [text](QWidget& d) {
        auto& pad = dynamic_cast<CAoKeypadDlg&>(d);
        static_cast<QLineEdit*>(pad.Control(kAoSetValueId))->setText(QString::fromStdString(text));
        static_cast<QPushButton*>(pad.Control(IDOK))->click();
    };
}

// The command station is built from the tables, users, link, clock and log, so those members are
// declared before it and are destroyed after it.
struct PopupOnThePlant : ::testing::Test {
    sampletest::SamplePlantProcesses plant;
    station::test::PointFixture fixture;
    PointDatabase db;
    users::UserTable users;
    commands::SystemCommandClock clock;
    commands::TcpCommandLink link;
    std::ostringstream logText;
    StreamLog log{&logText};
    commands::CommandStation command{*fixture.tables, users, link, clock, log};
    StationDisplay display;
    PopupStation station;
    std::filesystem::path home;
    std::optional<UdpSocket> monitor;
    std::int32_t anms = 0;

    PopupOnThePlant()
    {
        // mkdtemp overwrites the trailing X characters in place, so the pattern must be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/popup_plant_XXXXXX";
        home = mkdtemp(pattern);
        std::filesystem::create_directories(home / "Project" / "Graph");
        command.currentOperatorLevel = 3;
        command.currentOperatorName = "op";
        command.historyStationAddress = "127.0.0.1";
        command.programFolder = home;
        // The windows get plain pointers to the fixture's members. The tests keep their windows in
        // local variables, which are gone before the fixture is.
        station = {&fixture.points, fixture.tables.get(), &db, &display, &command, &log, home};
    }
    ~PopupOnThePlant() override { std::filesystem::remove_all(home); }

    void Online(std::int32_t n, std::int32_t a)
    {
        // The record at index n is cleared first, so nothing from an earlier state survives; both
        // networks are then marked up, with a as the address number.
        auto& r = fixture.tables->statusRecords[static_cast<std::size_t>(n)];
        r = {};
        r.online = 1;
        r.addressNumber = a;
        r.networkAUp = r.networkBUp = 1;
    }

    void SetUp() override
    {
        if (const std::string missing = plant.missingPrograms(); !missing.empty())
            GTEST_SKIP() << "not built: " << missing;
        ASSERT_TRUE(plant.writeProject());
        auto& tables = *fixture.tables;
        tables.baseAddress = "127.0.0.0";
        tables.networkAOctet = 0;
        tables.networkBOctet = 1;
        tables.stationNumbers = {1, 2};
        // The tables are prepared in order: addresses and station numbers, then the preset, then
        // the block index from the plant's project. The block number read below exists only after
        // the last of these.
        tables.PresetBlockTables();
        LoadBlockIndex(tables, plant.home(), log);
        ASSERT_EQ(tables.blockTables[3].count, 1) << "the feed-water valve's station";
        anms = tables.blockTables[3].entries[0].blockNumber;
        Online(1, 1);
        // The socket is bound before the station starts, so the first datagrams already have
        // somewhere to arrive.
        monitor = UdpSocket::bindShared(protocol::kBlockMonitorPort);
        plant.startStation(1);
        std::optional<TcpStream> c;
        // The process needs a while before it listens. A refused connection throws NetError, which
        // is swallowed so that waitFor can try again for up to 20 seconds.
        ipctest::waitFor([&] {
            try {
                c = TcpStream::connect({kLoopback, 6301}, 500ms);
            } catch (const NetError&) {
            }
            return c.has_value();
        }, 20s);
        ASSERT_TRUE(c) << "the controller's command port";
        ASSERT_TRUE(c->sendAll(StrFrame(1, 1))) << "page 1's blocks watched";
        // The condition accepts the first record of the wanted block, so this waits just until
        // monitoring has begun, whatever the values are.
        ASSERT_TRUE(Watch([](const std::vector<float>&) { return true; })) << "block monitoring";
    }

    // The station's analog outputs in the next datagrams, each given to `seen`, until `done`
    // holds for them; the event loop runs between datagrams.
    bool Watch(const std::function<bool(const std::vector<float>&)>& done,
               const std::function<void(const std::vector<float>&)>& seen = {})
    {
        // Gives up after 15 seconds. Each receive waits at most 100 ms, so window events keep
        // being handled even when no datagram comes.
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            auto d = monitor->receive(65536, 100ms);
            if (!d)
                continue;
            const auto packet = protocol::decodeBlockMonitorPacket(d->data);
            if (!packet)
                continue;
            for (const auto& r : packet->records) {
                if (r.blockId != anms)
                    continue;
                // The observer runs before the end condition, so the record that ends the watch
                // has been looked at too.
                if (seen)
                    seen(r.analogOutputs);
                if (done(r.analogOutputs))
                    return true;
            }
        }
        return false;
    }
    // Drops the datagrams that came so far.
    void Drain()
    {
        // Stops at the first millisecond in which nothing arrives.
        while (monitor->receive(65536, 1ms)) {
        }
    }
    // The set value is the second analog output. Exact comparison works because the tests use
    // values that a float holds exactly, such as 12.5, 7.25 and 33.5.
    static bool SetValueIs(const std::vector<float>& a, float v) { return a.size() > 1 && a[1] == v; }

    // A button of the window setting the station's set value through a keypad.
    std::shared_ptr<CQVButton> KeypadButton(int index)
    {
        auto b = std::make_shared<CQVButton>();
        b->typeCode = code::CQVButton;
        b->index = index;
        b->station = 1;
        b->actionKind = graphics::action::Keypad;
        // The tests click at (50, 30), which lies inside this rectangle from (20, 20) to (100,
        // 50).
        b->shapeRect = b->position = {20, 20, 100, 50};
        b->text = "设定";
        // The keypad's target is the block number that SetUp read from the index, the same one
        // that Watch filters by.
        b->keypad = {.station = 1, .page = 1, .pageBlock = 1, .blockType = 2, .blockNumber = anms};
        return b;
    }
    void WriteWindow(const std::string& name, const graphics::DrawObjectList& objects)
    {
        writeFileAtomic(home / "Project" / "Graph" / name, graphics::StorePicture({}, objects));
    }
    template <class W>
    std::unique_ptr<W> Open(const std::string& name)
    {
        auto w = std::make_unique<W>(station);
        // Position, file name and index must be set before Create, which loads the picture.
        w->position = {100, 100, 360, 260};
        w->fileName = name;
        w->objectIndex = 9;
        w->Create();
        return w;
    }
};

TEST_F(PopupOnThePlant, KeypadButtonSetsTheControllersValue)
{
    WriteWindow("pad.wnd", {KeypadButton(1)});
    auto w = Open<CPopupActionDlg>("pad.wnd");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    test::ModalScript script;
    // The answer is queued before the press: the keypad opens and is answered inside the two calls
    // below, and when they return the script must be empty.
    script.Then(AoValue("12.5"));
    w->OnLButtonDown(50, 30);
    w->OnLButtonUp(50, 30);
    EXPECT_EQ(script.Left(), 0u) << "the keypad was shown and answered";
    EXPECT_TRUE(Watch([](const std::vector<float>& a) { return SetValueIs(a, 12.5f); })) << "the set value 12.5";
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(PopupOnThePlant, ALevelOneOperatorReachesNothingFromEitherWindow)
{
    WriteWindow("pad.wnd", {KeypadButton(1)});
    auto action = Open<CPopupActionDlg>("pad.wnd");
    auto nested = Open<CPopupViewDlg>("pad.wnd");
    // Both windows were opened at level 3. Lowering the level afterwards shows that it is read at
    // the press, not kept from the opening.
    command.currentOperatorLevel = 1;
    // Reports queued up to now say nothing about the presses to come, so they are dropped before
    // counting.
    Drain();
    {
        // A keypad that shows up anyway is answered with a value the controller must never see.
        test::ModalScript script;
        // Handles whichever dialog appears. A refusal leaves its text in the messages; a keypad
        // leaves a marker there, which breaks the comparison below, and sends 33.5, which the
        // later watch would also catch.
        auto refusedOrValue = [&script](QWidget& d) {
            if (auto* ao = dynamic_cast<CAoKeypadDlg*>(&d)) {
                script.messages.push_back("<keypad>");
                static_cast<QLineEdit*>(ao->Control(kAoSetValueId))->setText("33.5");
                static_cast<QPushButton*>(ao->Control(IDOK))->click();
            } else if (auto* pad = dynamic_cast<CKeypadDlg*>(&d)) {
                script.messages.push_back("<keypad>");
                static_cast<QLineEdit*>(pad->Control(kKeypadEditId))->setText("33.5");
                static_cast<QPushButton*>(pad->Control(IDOK))->click();
            } else {
                script.messages.push_back(test::DialogText(d));
                static_cast<QDialog&>(d).accept();
            }
        };
        // Two answers, one for each window's press.
        script.Then(refusedOrValue).Then(refusedOrValue);
        action->OnLButtonDown(50, 30);
        action->OnLButtonUp(50, 30);
        nested->OnLButtonDown(50, 30);
        nested->OnLButtonUp(50, 30);
        EXPECT_EQ(script.messages, (std::vector<std::string>{"权限不够，不能操作!", "权限不够，不能操作!"}));
    }
    // The controller's next three reports of the station: the value never arrived.
    int reports = 0;
    // The counter turns true on the third report of the block, while the second function checks
    // the value in all three.
    EXPECT_TRUE(Watch([&reports](const std::vector<float>&) { return ++reports == 3; },
                      [](const std::vector<float>& a) {
                          EXPECT_FALSE(SetValueIs(a, 33.5f)) << "a refused value reached the controller";
                      }));

    // The same button of a permitted operator does reach it.
    command.currentOperatorLevel = 3;
    test::ModalScript script;
    script.Then(AoValue("7.25"));
    action->OnLButtonDown(50, 30);
    action->OnLButtonUp(50, 30);
    // Proves that the button and the road work, so the missing 33.5 above is due to the operator's
    // level and not to a dead button.
    EXPECT_TRUE(Watch([](const std::vector<float>& a) { return SetValueIs(a, 7.25f); }));
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(PopupOnThePlant, MaoDoubleClickInTheNestedWindowSendsTwoFramesApart)
{
    Online(3, 3);
    // The plant runs station 1 alone, so the listener takes station 3's place at its address and
    // port. It has to be there before the double click connects.
    commands::testing::Listener listener("127.0.0.3", 6303);
    auto mao = std::make_shared<CQVButton>();
    mao->typeCode = code::CQVButton;
    mao->index = 2;
    mao->station = 3;
    mao->actionKind = graphics::action::Command;
    mao->shapeRect = mao->position = {20, 20, 100, 50};
    mao->text = "MAO";
    mao->command = commands::testing::MaoButton().command;
    WriteWindow("mao.wnd", {mao});
    auto nested = Open<CPopupViewDlg>("mao.wnd");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(nested.get()));
    nested->OnLButtonDblClk(50, 30);

    const auto connections = listener.Connections(1);
    ASSERT_EQ(connections.size(), 1u) << "one connection";
    const Bytes& bytes = connections[0];
    ASSERT_GT(bytes.size(), 11u);
    // The first four bytes give the length of the first frame, themselves included, so the second
    // frame starts at that offset and its tag 4 bytes further on.
    const auto first = static_cast<std::size_t>(loadLE<std::int32_t>(bytes.data()));
    ASSERT_LT(first, bytes.size()) << "two frames";
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 7), "MAO");
    EXPECT_EQ(std::string(bytes.begin() + first + 4, bytes.begin() + first + 7), "HAO");
    const auto pieces = listener.Pieces();
    ASSERT_EQ(pieces.size(), 2u) << "the frames arrive apart";
    // The first piece ends exactly where the first frame does: the second was not sent along with
    // it.
    EXPECT_EQ(pieces[0].bytes.size(), first);
    const auto gap = pieces[1].at - pieces[0].at;
    // This runs on the system clock, so the pause of about 100 ms is given a range with more room
    // above than below.
    EXPECT_GE(gap, 80ms);
    EXPECT_LE(gap, 400ms);
}

} // namespace
} // namespace dcs::station::ui
