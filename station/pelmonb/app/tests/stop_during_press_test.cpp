// PelmonB stopped while a press of the operator is under way, started in the test process with its
// real frame and the event loop its program runs (StationStop), beside a listener in the place of
// station 3's controller on loopback and a history station whose event port drops packets, so that
// each event message waits its whole time-out. A stop signal 0.2 s after 确定 on a confirmed "MAO"
// button of the view or of window B comes while the press waits for its event message: the
// program ends in order (status 0) once the handler has returned, never under it (the frame was
// deleted under the handler), and the step and its release reached the controller on one
// connection, both written to the day's event file. A held "MAO" press of window B without a box,
// its button still down when the stop comes: its release goes out as the window ends (it was
// dropped).
#include "platform/process/testing/held_stop_signal.h"
#include "station/pelmonb/app/pelmonb_app.h"

#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/text/text.h"
#include "platform/ui/orderly_stop.h"
#include "station/commands/tests/loopback_listener.h"
#include "station/commands/tests/road_fakes.h"
#include "station/pelmonb/app/testing/pelmonb_started.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/ui/pelmonb_view.h"
#include "station/pelmonb/ui/testing/message_log.h"
#include "station/ui/orderly_close.h"
#include "station/ui/testing/modal_script.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

using namespace dcs;
using namespace dcs::station::pelmonb;
using namespace std::chrono_literals;

namespace {

namespace code = graphics::type_code;
namespace action = graphics::action;
using station::commands::testing::HoldEndFrame;
using station::commands::testing::StepFrame;

constexpr std::int32_t kStation = 3;
constexpr const char* kPrompt = "确认？";

const Bytes& Step()
{
    static const Bytes step = StepFrame("MAO", kStation, 0, 15, 1, 2);
    return step;
}

const Bytes& HoldEnd()
{
    static const Bytes hao = HoldEndFrame("HAO", kStation, 0, 15);
    return hao;
}

// A "MAO" button of station 3 over `r`, asking 确认？ first when `confirmed`.
std::shared_ptr<CQVButton> HeldButton(int index, const CRect& r, bool confirmed)
{
    auto b = std::make_shared<CQVButton>();
    b->typeCode = code::CQVButton;
    b->index = index;
    b->shapeRect = b->position = r;
    b->text = "设定值增";
    b->actionKind = action::Command;
    b->command.code = "MAO";
    b->command.text = "MAO +1 +2";
    b->command.station = kStation;
    std::ranges::copy(Step(), b->command.command.begin());
    b->command.commandLength = static_cast<int>(Step().size());
    std::ranges::copy(HoldEnd(), b->command.release.begin());
    b->command.releaseLength = static_cast<int>(HoldEnd().size());
    if (confirmed) {
        b->confirm = 1;
        b->prompt = kPrompt;
    }
    return b;
}

// The view's confirmed button, the button that opens window B, and window B's confirmed and plain
// buttons.
constexpr int kViewButton = 0, kViewOpener = 1;
constexpr QPoint kBConfirmed{50, 25}, kBPlain{50, 65};

struct Project : test::ScratchProgramFolder {
    Project()
    {
        std::filesystem::create_directories(home / "HisData" / "SysEvent");
        auto opener = std::make_shared<CQVButton>();
        opener->typeCode = code::CQVButton;
        opener->index = kViewOpener;
        opener->shapeRect = opener->position = {600, 100, 700, 140};
        opener->actionKind = action::Window;
        opener->command.code = "W";
        opener->windowName = "w.wnd";
        opener->popupRect = {600, 300, 900, 500};
        test::WritePicture(graph / "a.grap", {HeldButton(kViewButton, {100, 100, 200, 140}, true), opener});
        test::WritePicture(graph / "w.wnd", {HeldButton(0, {10, 10, 90, 40}, true), HeldButton(1, {10, 50, 90, 80}, false)});
    }

    // The lines of the day's event files, as UTF-8.
    std::vector<std::string> EventLines() const
    {
        std::vector<std::string> lines;
        for (const auto& file : std::filesystem::directory_iterator(home / "HisData" / "SysEvent")) {
            std::ifstream in(file.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::size_t at = 0;
            for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
                lines.push_back(gbkToUtf8(bytes.substr(at, end - at)));
        }
        return lines;
    }
};

void Press(QWindow* window, QPoint at)
{
    ASSERT_NE(window, nullptr);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
}

enum class Where { View, WindowB, WindowBHeld };

TEST(StopDuringPress, TheProgramEndsAfterTheHandlerAndEveryPressThatWentOutIsReleased)
{
    const dcs::processtest::SavedStopSignals savedStopSignals; // given back for the tests after this one
    dcs::ui::holdStopSignals(); // as PelmonB's main does first
    for (const Where where : {Where::View, Where::WindowB, Where::WindowBHeld}) {
        SCOPED_TRACE(static_cast<int>(where));
        Project p;
        station::commands::testing::Listener controller("127.0.0.3", 6300 + kStation);
        station::commands::testing::DroppingListener history("127.0.0.1", station::commands::kHistoryEventPort);

        test::MessageLog boxes, lines;
        station::StationStop stop; // before the start-up, as in the program
        auto pelmonb = std::make_unique<CPelmonBApp>(boxes, lines);
        CPelmonBView* view = test::StartWithOnePicture(*pelmonb, p.home);
        ASSERT_NE(view, nullptr);
        CMainFrame* frame = pelmonb->MainFrame();
        PelmonStation& station = pelmonb->Shell().station;
        station.CurrentUserRights = 3;
        station.currentUser = "op";
        station.historyStationAddress = "127.0.0.1";
        station::commands::testing::OnLoopback(station.state.tables, kStation, kStation);
        const auto inView = [&](int index) { return test::PointOfObject(*view, *frame, index); };

        const auto stopIn = [](std::chrono::milliseconds after) {
            QTimer::singleShot(after, qApp, [] { std::raise(SIGTERM); });
        };
        // The boxes of the press (made once window B is open: one script at a time answers boxes).
        std::optional<station::ui::test::ModalScript> script;
        const auto confirmThenStop = [&](QWidget& box) {
            script->messages.push_back(station::ui::test::DialogText(box));
            QTest::mouseClick(static_cast<QMessageBox&>(box).button(QMessageBox::Ok), Qt::LeftButton);
            stopIn(200ms);
        };
        // Everything below runs inside the program's event loop; should the stop not come, it is
        // raised at a deadline, so that the test ends.
        QObject deadline;
        QTimer::singleShot(60000, &deadline, [] {
            ADD_FAILURE() << "no stop came";
            std::raise(SIGTERM);
        });
        QTimer::singleShot(0, qApp, [&] {
            if (where == Where::View) {
                // The command code box takes the button-up; then the confirmation.
                script.emplace().CloseUnexpected().LetGo().Ok().Then(confirmThenStop);
                Press(frame->windowHandle(), inView(kViewButton));
                return;
            }
            {
                station::ui::test::ModalScript opening;
                opening.CloseUnexpected().LetGo().Ok();
                Press(frame->windowHandle(), inView(kViewOpener));
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->m_popupCount == 1; }, 10000));
            const QPointer<QWidget> b = view->m_popups[0].window;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
            script.emplace().CloseUnexpected();
            if (where == Where::WindowB) {
                script->LetGo().Then(confirmThenStop);
                Press(b->windowHandle(), kBConfirmed);
                return;
            }
            // Held down without a box: the stop as soon as the step has reached the controller
            // (the press then waits for its event message, before its repeat could come).
            auto* watch = new QTimer(b);
            QObject::connect(watch, &QTimer::timeout, [&controller, watch] {
                if (controller.Pieces().empty())
                    return;
                watch->stop();
                std::raise(SIGTERM);
            });
            watch->start(5);
            Press(b->windowHandle(), kBPlain);
        });
        EXPECT_EQ(stop.Run(*frame), 0);
        pelmonb.reset(); // the program's end

        ASSERT_TRUE(script);
        EXPECT_EQ(script->Left(), 0u);
        if (where != Where::WindowBHeld)
            EXPECT_EQ(script->messages, (where == Where::View ? std::vector<std::string>{"MAO", kPrompt}
                                                             : std::vector<std::string>{kPrompt}));
        // Each press: the step and its "HAO", on a connection of its own; the release's "HAO"
        // follows the last on its connection. (A press held without a box may have been repeated
        // once before the stop was taken: the window's timer 3 comes due as the press ends.)
        Bytes press = Step();
        press.insert(press.end(), HoldEnd().begin(), HoldEnd().end());
        Bytes pressAndRelease = press;
        pressAndRelease.insert(pressAndRelease.end(), HoldEnd().begin(), HoldEnd().end());
        std::vector<Bytes> connections;
        EXPECT_TRUE(ipctest::waitFor(
            [&] {
                connections = controller.Connections(1);
                return !connections.empty() && connections.back() == pressAndRelease;
            },
            10s))
            << "no release after the last press";
        ASSERT_FALSE(connections.empty());
        EXPECT_LE(connections.size(), where == Where::WindowBHeld ? 2u : 1u);
        for (std::size_t i = 0; i + 1 < connections.size(); ++i)
            EXPECT_EQ(connections[i], press);
        // A line for each press, then the release's "弹起" line.
        const std::vector<std::string> events = p.EventLines();
        ASSERT_EQ(events.size(), connections.size() + 1);
        for (std::size_t i = 0; i + 1 < events.size(); ++i)
            EXPECT_EQ(events[i].find("弹起"), std::string::npos) << events[i];
        EXPECT_NE(events.back().find("按钮:设定值增弹起 操作员:op"), std::string::npos) << events.back();
        EXPECT_EQ(boxes.lines, std::vector<std::string>{});
    }
}

} // namespace
