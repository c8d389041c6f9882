// PelmonB's window B against the sample plant's controller process: a keypad button sets the
// analog manual station's set value, as the controller's block monitor datagrams show, and a
// level-1 operator's press on the same button is refused and reaches nothing.
#include "station/pelmonb/popups/popup_action_dlg.h"

#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/net/net.h"
#include "protocol/block_monitor_datagram.h"
#include "station/core/block_index.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/ui/testing/modal_script.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

using namespace std::chrono_literals;

namespace dcs::station::pelmonb {
namespace {

// The fixture runs a real controller process beside a window B in the test's own process. SetUp
// prepares the station data, starts the controller and asks it to report its blocks;
// OpenKeypadWindow then shows a window with one button bound to the block whose number is in anms,
// and Reports reads that block's set value back from the datagrams. A press is thus judged by what
// the controller sends and not by the window's own state. Services refers to the station data, so
// that member is declared earlier and destroyed later.
struct WindowBOnThePlant : ::testing::Test {
    sampletest::SamplePlantProcesses plant;
    std::unique_ptr<PelmonStation> pelmon = std::make_unique<PelmonStation>();
    commands::SystemCommandClock clock;
    commands::TcpCommandLink link;
    std::ostringstream logText;
    StreamLog log{&logText};
    std::unique_ptr<PelmonPopupServices> services;
    std::optional<UdpSocket> monitor;
    std::int32_t anms = 0;

    void SetUp() override
    {
        // Without the plant's programs the test is skipped, not failed.
        if (const std::string missing = plant.missingPrograms(); !missing.empty())
            GTEST_SKIP() << "not built: " << missing;
        ASSERT_TRUE(plant.writeProject());
        auto& tables = pelmon->state.tables;
        tables.baseAddress = "127.0.0.0";
        tables.networkAOctet = 0;
        tables.networkBOctet = 1;
        tables.stationNumbers = {1, 2};
        tables.PresetBlockTables();
        LoadBlockIndex(tables, plant.home(), log);
        // Exactly one entry is required, so that entries[0] below can only be the block meant.
        ASSERT_EQ(tables.blockTables[3].count, 1) << "the feed-water valve's station";
        anms = tables.blockTables[3].entries[0].blockNumber;
        // Station 1 is marked online by hand, with both networks up.
        auto& r = tables.statusRecords[1];
        r.online = 1;
        r.addressNumber = 1;
        r.networkAUp = r.networkBUp = 1;
        pelmon->CurrentUserRights = 3;
        pelmon->currentUser = "op";
        pelmon->historyStationAddress = "127.0.0.1";
        services = std::make_unique<PelmonPopupServices>(
            PelmonPopupServices{*pelmon, plant.home(), PelmonCommandServices{link, clock, log}});

        // Bound before the controller starts, so that its first datagrams are not missed.
        monitor = UdpSocket::bindShared(protocol::kBlockMonitorPort);
        plant.startStation(1);
        std::optional<TcpStream> c;
        ipctest::waitFor(
            [&] {
                // An attempt made before the controller listens throws; the error is swallowed, c
                // stays empty and waitFor tries again for up to 20 seconds.
                try {
                    c = TcpStream::connect({kLoopback, 6301}, 500ms);
                } catch (const NetError&) {
                }
                return c.has_value();
            },
            20s);
        ASSERT_TRUE(c) << "the controller's command port";
        // "STR" for page 1: its blocks' values come in the monitor datagrams.
        Bytes watch(15);
        // The first field is the length of the whole message, itself included: 4 bytes of length,
        // 3 of text and two 4-byte numbers make 15.
        storeLE<std::int32_t>(watch.data(), 15);
        std::memcpy(watch.data() + 4, "STR", 3);
        storeLE<std::int32_t>(watch.data() + 7, 1);
        storeLE<std::int32_t>(watch.data() + 11, 1);
        ASSERT_TRUE(c->sendAll(watch));
        // Any value will do here; the wait proves that reports of this block arrive before a test
        // relies on them.
        ASSERT_TRUE(Reports([](float) { return true; })) << "block monitoring";
    }

    // The station's set value in the next datagrams, each given to `seen`, until `done` holds;
    // the event loop runs between datagrams.
    bool Reports(const std::function<bool(float)>& done, const std::function<void(float)>& seen = {})
    {
        // The time is checked only between datagrams, and a receive waits up to 100 ms, so the
        // loop can run slightly past the 15 seconds.
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            const auto d = monitor->receive(65536, 100ms);
            if (!d)
                continue;
            const auto packet = protocol::decodeBlockMonitorPacket(d->data);
            if (!packet)
                continue;
            for (const auto& r : packet->records) {
                // Datagrams carry other blocks too, and the set value is the second analog output,
                // so a record with fewer than two cannot be read.
                if (r.blockId != anms || r.analogOutputs.size() < 2)
                    continue;
                // Called before done, so the value that ends the wait has been seen as well.
                if (seen)
                    seen(r.analogOutputs[1]);
                if (done(r.analogOutputs[1]))
                    return true;
            }
        }
        return false;
    }

    std::unique_ptr<CPopupActionDlg> OpenKeypadWindow()
    {
        auto b = std::make_shared<CQVButton>();
        b->typeCode = graphics::type_code::CQVButton;
        b->index = 1;
        b->station = 1;
        b->actionKind = graphics::action::Keypad;
        // The tests press at (50, 30), which lies inside: 50 is between 20 and 100, and 30 between
        // 20 and 50.
        b->shapeRect = b->position = {20, 20, 100, 50};
        b->text = "设定";
        // The same block number that Reports filters on, so a value sent by this button shows up
        // there.
        b->keypad = {.station = 1, .page = 1, .pageBlock = 1, .blockType = 2, .blockNumber = anms};
        const auto folder = plant.home() / "Project" / "Graph";
        std::filesystem::create_directories(folder);
        // The button reaches the window through a stored picture file, so loading that file is
        // part of what is tested.
        writeFileAtomic(folder / "pad.wnd", graphics::StorePicture({}, {b}));
        auto w = std::make_unique<CPopupActionDlg>(nullptr, folder, "pad.wnd", CRect{100, 100, 360, 260}, 1, *services);
        w->Create();
        // The caller owns the window and must destroy it before the fixture's services; a local
        // variable in the test body does so.
        return w;
    }
};

TEST_F(WindowBOnThePlant, KeypadButtonSetsTheControllersValueForPermittedOperatorsOnly)
{
    auto w = OpenKeypadWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    {
        // Lowered after the window was opened; the window holds a reference to this same station
        // object, so the press meets the new rights.
        pelmon->CurrentUserRights = 1;
        ui::test::ModalScript script;
        // The answer is queued before the press, because the refusal box is modal and would
        // otherwise hold up OnLButtonDown.
        script.Ok();
        w->OnLButtonDown(50, 30);
        w->OnLButtonUp(50, 30);
        EXPECT_EQ(script.messages, std::vector<std::string>{"权限不够，不能操作!"});
    }
    // The wait ends at the third report, so three values read after the refused press are checked,
    // not just one that may have been sent before it.
    int reports = 0;
    EXPECT_TRUE(Reports([&reports](float) { return ++reports == 3; },
                        [](float v) { EXPECT_NE(v, 33.5f) << "a refused value reached the controller"; }));

    // The same window and button are used again, so only the rights and the scripted answer differ
    // from the refused press.
    pelmon->CurrentUserRights = 3;
    ui::test::ModalScript script;
    script.Type("12.5");
    w->OnLButtonDown(50, 30);
    w->OnLButtonUp(50, 30);
    EXPECT_EQ(script.Left(), 0u) << "PelmonB's keypad was shown and answered";
    // An exact comparison works because 12.5 has an exact float representation.
    EXPECT_TRUE(Reports([](float v) { return v == 12.5f; })) << "the set value 12.5";
    EXPECT_TRUE(script.messages.empty());
}

} // namespace
} // namespace dcs::station::pelmonb
