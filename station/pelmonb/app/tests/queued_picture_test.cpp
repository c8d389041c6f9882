// A picture asked for by another program ("NR77" through the frame's window socket) while a box or
// dialog of a picture window is open, in PelmonB started in the test process: the press or right
// press of the operator on a real widget (the picture view, its pop-up action window B) opens the
// box, the request arrives and is handled while the box waits for its answer, then the box is
// answered. The window and the picture the handler works on stay as they are until the handler has
// ended (window B used to be deleted under its own handler, the view's picture replaced under its
// walk); then the requested picture is shown, and window B goes with the picture it belonged to.
#include "station/pelmonb/app/pelmonb_app.h"

#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "station/commands/command_dialogs.h"
#include "station/commands/tests/road_fakes.h"
#include "station/pelmonb/app/testing/pelmonb_started.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/ui/pelmonb_view.h"
#include "station/pelmonb/ui/testing/message_log.h"
#include "station/ui/testing/modal_script.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::station::pelmonb;

namespace {

namespace code = graphics::type_code;
namespace action = graphics::action;

constexpr std::int32_t kStation = 3;
constexpr const char* kPrompt = "确认？";
constexpr const char* kRequested = "d.grap";

// A button of action kind `kind` over `r`, commanding "MDO" of station 3.
std::shared_ptr<CQVButton> Button(int index, const CRect& r, int kind)
{
    auto b = std::make_shared<CQVButton>();
    b->typeCode = code::CQVButton;
    b->index = index;
    b->shapeRect = b->position = r;
    b->text = "给水阀";
    b->actionKind = kind;
    b->command.code = "MDO";
    b->command.text = "MDO 1";
    b->command.station = kStation;
    const Bytes on = station::commands::testing::SwitchFrame("MDO", kStation, 3, 21, 1);
    std::ranges::copy(on, b->command.command.begin());
    b->command.commandLength = static_cast<int>(on.size());
    b->keypad.station = kStation;
    return b;
}

std::shared_ptr<CQVButton> Confirmed(int index, const CRect& r)
{
    auto b = Button(index, r, action::Command);
    b->confirm = 1;
    b->prompt = kPrompt;
    return b;
}

std::shared_ptr<CQVButton> Identified(int index, const CRect& r)
{
    auto b = Button(index, r, action::Command);
    b->password = 1;
    return b;
}

std::shared_ptr<CData> Value(int index, CPoint at)
{
    auto d = std::make_shared<CData>();
    d->typeCode = code::CData;
    d->index = index;
    d->station = 1;
    d->pointName = "LAB10CP001";
    d->textOrigin = at;
    d->shapeRect = d->position = {at.x, at.y, at.x + 60, at.y + 20};
    d->valueFormat = "%5.1f";
    return d;
}

void WritePicture(const std::filesystem::path& file, const graphics::DrawObjectList& objects)
{
    test::WritePicture(file, objects, 0x402000);
}

// Where the operator clicks.
enum class Target {
    ViewButton,     // the view's confirmed command button
    ViewValue,      // the view's value display (right press)
    BConfirmed,     // window B's buttons and value display
    BIdentified,
    BPlain,
    BKeypad,
    BValue,
};

bool InWindowB(Target t) { return t != Target::ViewButton && t != Target::ViewValue; }

// The view's picture: its objects in this order, the logical picture 1000 x 800.
constexpr int kViewButton = 0, kViewValue = 1, kViewOpener = 2;
graphics::DrawObjectList ViewPicture()
{
    auto opener = Button(kViewOpener, {600, 100, 700, 140}, action::Window);
    opener->windowName = "w.wnd";
    opener->popupRect = {600, 300, 900, 500};
    return {Confirmed(kViewButton, {100, 100, 200, 140}), Value(kViewValue, {300, 100}), opener};
}

// Window B's picture, in its own pixels.
graphics::DrawObjectList WindowPicture()
{
    return {Confirmed(0, {10, 10, 90, 40}), Identified(1, {100, 10, 180, 40}),
            Button(2, {10, 50, 90, 80}, action::Command), Button(3, {100, 50, 180, 80}, action::Keypad),
            Value(4, {10, 90})};
}

QPoint WindowPoint(Target t)
{
    switch (t) {
    case Target::BConfirmed: return {50, 25};
    case Target::BIdentified: return {140, 25};
    case Target::BPlain: return {50, 65};
    case Target::BKeypad: return {140, 65};
    default: return {20, 100};
    }
}

enum class Answer { Ok, Cancel };

void AnswerBox(QWidget& box, Answer a)
{
    if (auto* m = qobject_cast<QMessageBox*>(&box)) {
        if (a == Answer::Ok)
            QTest::mouseClick(m->button(QMessageBox::Ok), Qt::LeftButton);
        else
            QTest::keyClick(m, Qt::Key_Escape);
    } else if (auto* d = qobject_cast<QDialog*>(&box)) {
        if (a == Answer::Ok)
            d->accept();
        else
            QTest::keyClick(d, Qt::Key_Escape);
    }
}

struct Project : test::ScratchProgramFolder {
    Project()
    {
        WritePicture(graph / "a.grap", ViewPicture());
        WritePicture(graph / kRequested, {});
        WritePicture(graph / "w.wnd", WindowPicture());
    }
};

TEST(QueuedPicture, ARequestWhileABoxIsOpenWaitsForTheHandlerAndIsThenShown)
{
    const struct Case {
        const char* name;
        Target target;
        Qt::MouseButton button;
        int rights;
        bool online;
        std::vector<std::string> boxes; // every box the click opens, in order
        std::vector<Answer> answers;
        std::size_t requestAt; // the box during which the request comes
    } cases[] = {
        {"view, the command code box", Target::ViewButton, Qt::LeftButton, 3, true, {"MDO", kPrompt},
         {Answer::Ok, Answer::Cancel}, 0},
        {"view, the confirmation", Target::ViewButton, Qt::LeftButton, 3, true, {"MDO", kPrompt},
         {Answer::Ok, Answer::Cancel}, 1},
        {"view, the point information", Target::ViewValue, Qt::RightButton, 3, true, {"点信息"}, {Answer::Cancel}, 0},
        {"window B, 操作确认", Target::BConfirmed, Qt::LeftButton, 3, true, {kPrompt}, {Answer::Cancel}, 0},
        {"window B, the identity check's prompt", Target::BIdentified, Qt::LeftButton, 3, true,
         {station::commands::kEnterUserNumber, "数字键盘："}, {Answer::Ok, Answer::Cancel}, 0},
        {"window B, the identity check's keypad", Target::BIdentified, Qt::LeftButton, 3, true,
         {station::commands::kEnterUserNumber, "数字键盘："}, {Answer::Ok, Answer::Cancel}, 1},
        {"window B, the station off line", Target::BPlain, Qt::LeftButton, 3, false,
         {station::commands::kStationOffline}, {Answer::Ok}, 0},
        {"window B, the rights", Target::BPlain, Qt::LeftButton, 1, true, {station::commands::kRightsTooLow},
         {Answer::Ok}, 0},
        {"window B, the set value's keypad", Target::BKeypad, Qt::LeftButton, 3, true, {"数字键盘："},
         {Answer::Cancel}, 0},
        {"window B, the point information", Target::BValue, Qt::RightButton, 3, true, {"点信息"}, {Answer::Cancel}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        test::MessageLog boxes, lines;
        CPelmonBApp app{boxes, lines};
        CPelmonBView* view = test::StartWithOnePicture(app, p.home);
        ASSERT_NE(view, nullptr);
        CMainFrame* frame = app.MainFrame();
        PelmonStation& station = app.Shell().station;
        station.CurrentUserRights = c.rights;
        station::commands::testing::OnLoopback(station.state.tables, kStation, kStation, c.online);
        view->repaint();

        // The view's point of an object and the frame's window, where the operator's presses go.
        QWindow* frameWindow = frame->windowHandle();
        const auto inView = [&](int index) { return test::PointOfObject(*view, *frame, index); };

        // Window B, opened by a click on the view's window button (its command code box first).
        {
            station::ui::test::ModalScript opening;
            opening.CloseUnexpected().LetGo().Ok();
            QTest::mousePress(frameWindow, Qt::LeftButton, {}, inView(kViewOpener));
            ASSERT_EQ(opening.messages, std::vector<std::string>{"MDO"});
        }
        ASSERT_EQ(view->m_popupCount, 1);
        const QPointer<QWidget> b = view->m_popups[0].window;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b));

        // The request, and the picture and window B as they stand once it has been handled.
        const auto shows = [&] { return view->GetDocument().GetTitle(); };
        std::string shownDuring;
        bool bDuring = false;
        const auto request = [&](QWidget& box) {
            const QPointer<QWidget> guard(&box);
            const std::string name = kRequested;
            EXPECT_TRUE(ipc::postMessage(std::string(kMainWindowClass),
                                         ipc::WindowMessage{std::string(ipc::kCopyData), 0, ipc::copyDataTag("NR77"),
                                                            Bytes(name.begin(), name.end())}));
            EXPECT_TRUE(QTest::qWaitFor([&] { return station.requestedPictureName == kRequested; }, 10000));
            // What the frame queued for the view comes before this.
            bool handled = false;
            QMetaObject::invokeMethod(qApp, [&handled] { handled = true; }, Qt::QueuedConnection);
            EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }, 10000));
            shownDuring = shows();
            bDuring = !b.isNull() && b->isVisible();
            if (guard)
                AnswerBox(*guard, c.answers.at(c.requestAt));
        };
        // The operator lets go of the left button on the first box, as on any box of a press.
        station::ui::test::ModalScript script;
        script.CloseUnexpected();
        if (c.button == Qt::LeftButton)
            script.LetGo();
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            if (i == c.requestAt)
                script.Then(request);
            else
                script.Then([a = c.answers[i]](QWidget& box) { AnswerBox(box, a); });
        }

        QWindow* window = frameWindow;
        QPoint at;
        if (InWindowB(c.target)) {
            window = b->windowHandle();
            at = WindowPoint(c.target);
        } else {
            at = inView(c.target == Target::ViewButton ? kViewButton : kViewValue);
        }
        const QPointer<QWindow> pressed(window);
        QTest::mousePress(window, c.button, {}, at);
        if (c.button != Qt::LeftButton && pressed)
            QTest::mouseRelease(pressed, c.button, {}, at);

        EXPECT_EQ(script.seen, c.boxes);
        EXPECT_EQ(script.Left(), 0u);
        EXPECT_EQ(shownDuring, "a.grap") << "the picture stays while the handler waits for its box";
        EXPECT_TRUE(bDuring) << "window B stays while the handler waits for its box";
        // The request is not lost: the picture is shown, and window B goes with the old picture.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shows() == kRequested; }, 10000)) << shows();
        EXPECT_TRUE(QTest::qWaitFor([&] { return b.isNull(); }, 10000));
        EXPECT_EQ(view->m_popupCount, 0);
        EXPECT_EQ(boxes.lines, std::vector<std::string>{});
    }
}

} // namespace
