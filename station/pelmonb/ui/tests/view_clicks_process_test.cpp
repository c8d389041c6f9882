// PelmonB's picture view clicked through its widget beside real peers. A held "MAO" button against
// a listener in the place of the station's controller on loopback: its command code box takes the
// button-up, so the press ends with it: the step frame and its "HAO" frame, then the release's
// "HAO" on the same connection, and no repeat. Buttons of kinds 0, 1 and 2 whose release the
// command code box took, as the window system gives it to the box: once the box is closed the
// picture switches, window B opens and the program (a stub of the program folder) is started. A
// command to a station whose address drops packets leaves the window's timers running while it
// waits.
#include "graphics/model/type_codes.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ui/programs.h"
#include "sample_plant/stub_programs/stub_programs.h"
#include "station/commands/tests/loopback_listener.h"
#include "station/commands/tests/road_fakes.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"
#include "station/ui/testing/modal_script.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace dcs::station::pelmonb {
namespace {

// Station 3 on line on loopback (net A 127.0.0.3), an operator who may operate, the history station
// on this host.
void OperatorOnLoopback(test::PelmonViewFixture& f)
{
    commands::testing::OnLoopback(f.station.state.tables, 3, 3);
    f.station.CurrentUserRights = 3;
    f.station.currentUser = "op";
    f.station.historyStationAddress = "127.0.0.1";
}

using commands::testing::HoldEndFrame;
using commands::testing::Listener;
using commands::testing::StepFrame;

TEST(ViewHeldButton, ThePressEndsWithItsCommandCodeBoxAndItsReleaseFollowsOnItsConnection)
{
    test::PelmonViewFixture f;
    OperatorOnLoopback(f);
    Listener controller("127.0.0.3", 6303);

    const Bytes step = StepFrame("MAO", 3, 0, 15, 1, 2);
    const Bytes hao = HoldEndFrame("HAO", 3, 0, 15);
    auto button = std::make_shared<CQVButton>();
    button->typeCode = graphics::type_code::CQVButton;
    button->shapeRect = button->position = {100, 100, 300, 200};
    button->actionKind = graphics::action::Command;
    button->command.code = "MAO";
    button->command.text = "MAO +1 +2";
    std::copy(step.begin(), step.end(), button->command.command.begin());
    button->command.commandLength = static_cast<int>(step.size());
    std::copy(hao.begin(), hao.end(), button->command.release.begin());
    button->command.releaseLength = static_cast<int>(hao.size());
    f.WritePicture("p.grap", {button});
    CPelmonBView& view = f.Open("p.grap");

    // The operator lets go of the mouse on the command code box and answers it.
    ui::test::ModalScript script;
    script.CloseUnexpected().LetGo().Ok();
    QWindow* window = view.windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_EQ(script.seen, std::vector<std::string>{"MAO"});
    EXPECT_FALSE(view.RepeatTimerRunning()) << "no repeat";
    EXPECT_EQ(f.shell.pressedRect, CRect{});

    // The step and its "HAO", then the release's "HAO", on one connection.
    Bytes sent = step;
    sent.insert(sent.end(), hao.begin(), hao.end());
    sent.insert(sent.end(), hao.begin(), hao.end());
    EXPECT_EQ(controller.Connections(1), std::vector<Bytes>{sent});
}

TEST(ViewButtonReleasedOnItsBox, KindsZeroOneAndTwoActOnceTheBoxIsClosed)
{
    ipctest::ProjectHome home;
    stubtest::StubPrograms stubs(home.path(), {"Trend"});
    const dcs::ui::ScopedProgramsFolder beside(home.path());
    const struct {
        int kind;
        const char* code;
    } cases[] = {{graphics::action::Picture, "P"}, {graphics::action::Window, "W"}, {graphics::action::Program, "R"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        test::PelmonViewFixture f;
        auto button = std::make_shared<CQVButton>();
        button->typeCode = graphics::type_code::CQVButton;
        button->shapeRect = button->position = {100, 100, 300, 200};
        button->actionKind = c.kind;
        button->command.code = c.code;
        button->pictureName = "b.grap";
        button->windowName = "w.wnd";
        button->popupRect = {10, 10, 200, 150};
        button->program = "Trend.exe -n 1";
        f.WritePicture("a.grap", {button});
        f.WritePicture("b.grap", {});
        f.WritePicture("w.wnd", {});
        CPelmonBView& view = f.Open("a.grap");
        // The button as the view holds it (kept alive across the picture switch).
        const auto shown = std::dynamic_pointer_cast<CQVButton>(view.GetDocument().GetObjectList().at(0));
        ASSERT_NE(shown, nullptr);
        std::vector<ActionWindowRequest> windows;
        std::vector<std::unique_ptr<QWidget>> made;
        view.SetActionWindowOpener([&](CPelmonBView&, const ActionWindowRequest& r) {
            windows.push_back(r);
            made.push_back(std::make_unique<QWidget>());
            return made.back().get();
        });

        // The box of the press takes the release (the view is blocked behind it), then its OK.
        bool actedBeforeOk = true;
        ui::test::ModalScript script;
        script.Then([&](QWidget& box) {
            QWindow* boxWindow = box.windowHandle();
            ASSERT_NE(boxWindow, nullptr);
            QTest::mouseRelease(boxWindow, Qt::LeftButton, {}, QPoint(5, 5));
            actedBeforeOk = view.GetDocument().GetTitle() != "a.grap" || !windows.empty();
            script.messages.push_back(ui::test::DialogText(box));
            auto* message = qobject_cast<QMessageBox*>(&box);
            ASSERT_NE(message, nullptr);
            message->button(QMessageBox::Ok)->click();
        });
        QWindow* viewWindow = view.windowHandle();
        ASSERT_NE(viewWindow, nullptr);
        QTest::mousePress(viewWindow, Qt::LeftButton, {}, QPoint(100, 75));
        EXPECT_EQ(script.Left(), 0u);
        EXPECT_EQ(script.messages, std::vector<std::string>{c.code});
        EXPECT_FALSE(actedBeforeOk) << "the box comes first";
        EXPECT_EQ(shown->pressed, 0) << "the red frame goes with the release";
        switch (c.kind) {
        case graphics::action::Picture:
            EXPECT_EQ(view.GetDocument().GetTitle(), "b.grap");
            break;
        case graphics::action::Window:
            ASSERT_EQ(windows.size(), 1u);
            EXPECT_EQ(windows[0].name, "w.wnd");
            EXPECT_EQ(view.m_popupCount, 1);
            break;
        default: {
            const auto start = stubs.waitForStart("Trend", 10000ms);
            ASSERT_TRUE(start);
            EXPECT_EQ(start->argv, (std::vector<std::string>{stubs.path("Trend").string(), "-n", "1"}));
        }
        }
        EXPECT_TRUE(f.boxes.lines.empty());
    }
}

// A command to a station whose address drops packets: each connect waits its whole time-out, and
// the window's thread goes on with its timers meanwhile (a timer of the thread stands for the scan).
TEST(ViewDelivery, TheWindowThreadsTimersGoOnWhileACommandWaitsForAPeerThatDropsPackets)
{
    test::PelmonViewFixture f;
    OperatorOnLoopback(f);
    commands::testing::DroppingListener controller("127.0.0.3", 6303);

    const Bytes on = commands::testing::SwitchFrame("MDO", 3, 3, 21, 1);
    auto button = std::make_shared<CQVButton>();
    button->typeCode = graphics::type_code::CQVButton;
    button->shapeRect = button->position = {100, 100, 300, 200};
    button->actionKind = graphics::action::Command;
    button->command.code = "MDO";
    button->command.text = "MDO 1";
    std::copy(on.begin(), on.end(), button->command.command.begin());
    button->command.commandLength = static_cast<int>(on.size());
    f.WritePicture("p.grap", {button});
    CPelmonBView& view = f.Open("p.grap");

    int ticks = 0;
    QTimer scan;
    QObject::connect(&scan, &QTimer::timeout, [&] { ++ticks; });
    scan.start(50);
    int ticksWhenSent = -1;
    ui::test::ModalScript script;
    script.LetGo().Then([&](QWidget& box) {
        ticksWhenSent = ticks;
        static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
    });
    script.Ok(); // the command reached no controller
    QWindow* window = view.windowHandle();
    ASSERT_NE(window, nullptr);
    const auto start = std::chrono::steady_clock::now();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 75));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(script.seen, (std::vector<std::string>{"MDO", commands::kCommandNotDelivered}));
    ASSERT_GE(waited, 900ms) << "two connects to net A, each to its time-out";
    // Ticks of 50 ms through a wait of a second: at least some of them, where a blocked thread
    // has none.
    EXPECT_GE(ticks - ticksWhenSent, 5);
}

} // namespace
} // namespace dcs::station::pelmonb
