// The picture view's navigation offscreen on a temporary project: function keys from
// "keyboard.txt", a picture that cannot be shown, trend and X-Y histories across picture changes,
// browse and page back through the real browse dialog, the show-picture and pop-up-closed
// messages, acknowledge all without the alarm program, the menu commands, the restore size, the
// pointer's hand, zoom band and release of a held press, the focus, and the sibling programs'
// start wishes.
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "station/pelmonb/dialogs/background_browse_dlg.h"
#include "station/pelmonb/navigation/view_command_rules.h"
#include "station/pelmonb/objects/bar.h"
#include "station/pelmonb/objects/cond_pop.h"
#include "station/pelmonb/objects/hot_spot.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/objects/solid_rect.h"
#include "station/pelmonb/objects/trend_curve.h"
#include "station/pelmonb/objects/xy_curve.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dcs::station::pelmonb {
namespace {

namespace code = graphics::type_code;
using test::PelmonViewFixture;

// Gives shapeRect and position the same rectangle and puts the object on station 1; whatever else
// a test depends on, such as an action kind or a plot rectangle, it has to set itself.
template <class T>
std::shared_ptr<T> make(int typeCode, const CRect& r)
{
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->shapeRect = r;
    o->position = r;
    o->station = 1;
    return o;
}

// A trend on AI 1..4 sampled every tick.
std::shared_ptr<CNewRtCurve> trend()
{
    auto t = make<CNewRtCurve>(code::CNewRtCurve, {100, 100, 900, 700});
    t->sampleDivider = 1;
    t->plotRect = {150, 110, 890, 600}; // as the editor stored it
    // Pen p reads point p + 1, so pens 0 to 3 follow AI1 to AI4, each on a scale of 0 to 100.
    for (int p = 0; p < 4; ++p) {
        auto& pen = t->trendPens[static_cast<std::size_t>(p)];
        pen.enabled = 1;
        pen.point = {1, p + 1, 0, "AI" + std::to_string(p + 1)};
        pen.low = 0;
        pen.high = 100;
    }
    return t;
}

// An X-Y curve of AI 5 against AI 6.
std::shared_ptr<CXYCurve> xyCurve()
{
    auto c = make<CXYCurve>(code::CXYCurve, {100, 100, 600, 500});
    c->xPoint = {1, 5, 0, "AI5"};
    c->yPoint = {1, 6, 0, "AI6"};
    c->xLow = 0, c->xHigh = 100, c->yLow = 0, c->yHigh = 100;
    c->plotRect = {150, 110, 590, 450};
    return c;
}

// The index is the object's place in the list given to WritePicture. A wrong index throws from
// at() and a wrong type throws std::bad_cast, so a mistaken test stops instead of reading a
// foreign object. The reference belongs to the picture on show and must be fetched again after a
// picture change.
template <class T>
T& objectAt(CPelmonBView& view, std::size_t i)
{
    return dynamic_cast<T&>(*view.GetDocument().GetObjectList().at(i));
}

// The text goes to disk byte for byte, so the caller supplies the "\r\n" line ends. A test may
// write the table after the view is open, since the view looks for the file when a key is pressed.
void writeKeyboard(PelmonViewFixture& f, const std::string& text)
{
    writeFileAtomic(f.Home() / "Project" / "keyboard.txt", Bytes(text.begin(), text.end()));
}

TEST(PelmonViewNavigation, FunctionKeysShowThePicturesOfTheKeyboardTable)
{
    PelmonViewFixture f;
    for (const char* name : {"start.grap", "x.grap", "y.grap"})
        f.WritePicture(name, {});
    CPelmonBView& view = f.Open("start.grap");

    // No table yet: both messages, nothing changes.
    QTest::keyClick(&view, Qt::Key_F12);
    // The order matters in this comparison: the missing file is named first, then comes the
    // general message that also follows the refused keys below.
    EXPECT_EQ(f.boxes.lines, (std::vector<std::string>{"找不到" + (f.Home() / "Project" / "keyboard.txt").string(),
                                                        "打开文件失败，返回"}));
    EXPECT_EQ(view.GetDocument().GetTitle(), "start.grap");

    writeKeyboard(f, "F12 x.grap\r\nF2 y.grap\r\nF3:missing.grap\r\nF4:../x.grap\r\n");
    struct Case {
        Qt::Key key;
        const char* title; // nullptr: refused with "打开文件失败，返回", the picture stays
    } cases[] = {
        {Qt::Key_F12, "x.grap"},
        {Qt::Key_F2, "y.grap"}, // the "F12" line before it does not answer
        {Qt::Key_F3, nullptr},  // the picture is missing
        {Qt::Key_F4, nullptr},  // not a plain name of the picture folder
        {Qt::Key_F5, nullptr},  // not in the table
    };
    // The cases build on one another: F2 starts from x.grap, and the three refused keys all start
    // from y.grap. That is why the title is read anew before each press rather than compared with
    // a fixed name.
    for (const Case& c : cases) {
        f.boxes.lines.clear();
        const std::string before = view.GetDocument().GetTitle();
        QTest::keyClick(&view, c.key);
        if (c.title) {
            EXPECT_EQ(view.GetDocument().GetTitle(), c.title);
            EXPECT_TRUE(f.boxes.lines.empty()) << c.title;
        } else {
            EXPECT_EQ(view.GetDocument().GetTitle(), before) << c.key;
            EXPECT_EQ(f.boxes.lines, std::vector<std::string>{"打开文件失败，返回"}) << c.key;
        }
    }
    f.boxes.lines.clear();
    // A result of false means the view did not take the key. These calls hand over the virtual key
    // code directly, just below F2 and just above F12, so they check both ends of the range the
    // view answers.
    EXPECT_FALSE(view.OnKeyDown(0x70)) << "F1 is passed on";
    EXPECT_FALSE(view.OnKeyDown(0x7C)) << "F13 is passed on";
    EXPECT_TRUE(f.boxes.lines.empty());
}

// Sets up a window, a saved trend and a running repeat timer, then fails two loads and succeeds
// with a third. The failures must leave all of that state alone, so a picture has to be read
// completely before anything of the old one is torn down.
TEST(PelmonViewNavigation, APictureThatCannotBeShownLeavesPictureCurvesAndWindowsAsTheyWere)
{
    PelmonViewFixture f;
    f.WritePicture("a.grap", {trend()});
    f.WritePicture("b.grap", {});
    const std::string damaged = "not a picture";
    writeFileAtomic(f.GraphFolder() / "bad.grap", Bytes(damaged.begin(), damaged.end()));
    CPelmonBView& view = f.Open("a.grap");
    // The view owns the windows it opens.
    QPointer<QWidget> window;
    // The QPointer turns null by itself once the widget is deleted, which lets the test watch for
    // the deletion without owning the window.
    view.SetActionWindowOpener([&](CPelmonBView&, const ActionWindowRequest&) { return window = new QWidget; });
    ASSERT_TRUE(view.OpenActionWindow(view.MakeActionWindowRequest({}, "w.wnd", 0)));
    view.StartRepeatTimer(kMkLButton, 10, 10);
    // The list is copied before the failed loads, so the later comparison is against the objects
    // as they were and not against the list itself.
    const graphics::DrawObjectList objects = view.GetDocument().GetObjectList();

    EXPECT_FALSE(view.ShowPicture(f.GraphFolder() / "missing.grap", "missing.grap"));
    EXPECT_TRUE(f.boxes.lines.empty()) << "a missing picture says nothing";
    // Here the file exists but cannot be read as a picture. Unlike the missing file it produces
    // one message, so the count goes from 0 to 1.
    EXPECT_FALSE(view.ShowPicture(f.GraphFolder() / "bad.grap", "bad.grap"));
    EXPECT_EQ(f.boxes.lines.size(), 1u) << "a damaged picture is named in a message";
    EXPECT_EQ(view.GetDocument().GetObjectList(), objects);
    EXPECT_EQ(view.GetDocument().GetTitle(), "a.grap");
    EXPECT_EQ(view.m_popupCount, 1);
    EXPECT_EQ(view.SavedCurveCopies().copies().trendCount(), 1);
    EXPECT_TRUE(view.RepeatTimerRunning());

    ASSERT_TRUE(view.ShowPicture(f.GraphFolder() / "b.grap", "b.grap"));
    EXPECT_EQ(view.GetDocument().GetTitle(), "b.grap");
    EXPECT_EQ(view.m_popupCount, 0);
    // The test runs no event loop between the switch and this check, so the window must already be
    // gone when ShowPicture returns.
    EXPECT_FALSE(window) << "the pop-up window was closed and deleted";
    EXPECT_FALSE(view.RepeatTimerRunning()) << "a held press does not repeat over another picture";
    // b.grap was written without a colour, and this is the background the view then takes.
    EXPECT_EQ(view.m_backColour, Color{0x404040});
}

// Histories live in copies that outlast the picture: opening a picture registers its curves, ticks
// sample the copies, and a picture change hands the stored history to the matching new objects.
// The test goes from a.grap to b.grap and back, comparing the objects with the copies each time.
TEST(PelmonViewNavigation, TrendsAndXYCurvesKeepOneHistoryAcrossPictureChanges)
{
    PelmonViewFixture f;
    // Both pictures hold the same trend and X-Y curve; only the first holds a second trend.
    auto other = trend();
    // One differing pen is enough to make a separate trend: this one has AI 8 where the first has
    // AI 4, so a.grap yields two saved trends and not one.
    other->trendPens[3].point.pointNumber = 8;
    f.WritePicture("a.grap", {trend(), xyCurve(), other}, Rgb(1, 2, 3));
    // The shared trend is object 0 in a.grap and object 2 here, so its history can only be found
    // by what the curve shows, not by its place in the list.
    f.WritePicture("b.grap", {make<CBar>(code::CBar, {0, 0, 5, 5}), xyCurve(), trend()}, Rgb(4, 5, 6));
    CPelmonBView& view = f.Open("a.grap");
    const SavedCurves& saved = view.SavedCurveCopies();
    ASSERT_EQ(saved.copies().trendCount(), 2);
    ASSERT_EQ(saved.copies().xyCount(), 1);

    for (int tick = 1; tick <= 5; ++tick) {
        // Each point gets its own value on each tick: AI1 runs 11, 21, 31, 41, 51 and AI6 ends at
        // 56. All stay inside the 0 to 100 scales, and a history given to the wrong pen would
        // differ.
        for (int n = 1; n <= 6; ++n)
            f.Write(PointKind::AI, n, 0, 10.0 * tick + n);
        f.Tick();
    }
    // A history that was never sampled serves as the baseline. Without this check the comparisons
    // below would also pass if all histories were still empty.
    const CNewRtCurve::History fresh = CNewRtCurve().histories[0];
    ASSERT_NE(saved.copies().trend(0).histories[0], fresh) << "the copy sampled";

    ASSERT_TRUE(view.ShowPicture(f.GraphFolder() / "b.grap", "b.grap"));
    EXPECT_EQ(objectAt<CNewRtCurve>(view, 2).histories, saved.copies().trend(0).histories);
    EXPECT_EQ(objectAt<CXYCurve>(view, 1).trace, saved.copies().xyCurve(0).trace);
    EXPECT_EQ(objectAt<CBar>(view, 0).backColour, Rgb(4, 5, 6)) << "every object takes the picture's background";
    EXPECT_EQ(view.m_backColour, Rgb(4, 5, 6));

    // This sample is taken while b.grap is on show, so on the return to a.grap the histories must
    // include what happened in between.
    f.Write(PointKind::AI, 1, 0, 77.0);
    f.Tick();
    ASSERT_TRUE(view.ShowPicture(f.GraphFolder() / "a.grap", "a.grap"));
    EXPECT_EQ(objectAt<CNewRtCurve>(view, 0).histories, saved.copies().trend(0).histories);
    // The second trend has no object in b.grap, yet its copy survives the visit there and is
    // handed back.
    EXPECT_EQ(objectAt<CNewRtCurve>(view, 2).histories, saved.copies().trend(1).histories);
    EXPECT_EQ(objectAt<CXYCurve>(view, 1).trace, saved.copies().xyCurve(0).trace);
    EXPECT_EQ(saved.copies().trendCount(), 2) << "one history per trend";
    EXPECT_EQ(saved.copies().xyCount(), 1) << "one history per X-Y curve";
}

// Browses to `name` through the real browse dialog, checking what it lists.
void browse(CPelmonBView& view, const QString& name, const QStringList& listed)
{
    // The script has to be ready before the command is sent, because the modal dialog holds
    // OnCommand until it is closed; the step below runs while the dialog is up.
    ui::test::ModalScript script;
    script.Then([&](QWidget& w) {
        auto& dialog = dynamic_cast<CBackgroundBrowseDlg&>(w);
        QStringList items;
        for (int i = 0; i < dialog.List()->count(); ++i)
            items << dialog.List()->item(i)->text();
        EXPECT_EQ(items, listed);
        // A name that is not listed gives index -1, which clears the current row, so no picture
        // would be chosen.
        dialog.List()->setCurrentRow(static_cast<int>(items.indexOf(name)));
        // The OK button is found by its object name, which is the number of IDOK written as text.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(ui::IDOK)), Qt::LeftButton);
    });
    view.OnCommand(static_cast<int>(PopupCommand::BrowseBackground));
    // No step left over proves that the dialog opened; otherwise the checks inside the step would
    // be skipped without a failure.
    EXPECT_EQ(script.Left(), 0u);
}

TEST(PelmonViewNavigation, BrowseListsThePicturesAndShowsTheChosenOneWhole)
{
    PelmonViewFixture f;
    for (const char* name : {"a.grap", "b.grap", "c.grap", "pump.wnd"})
        f.WritePicture(name, {});
    CPelmonBView& view = f.Open("a.grap");
    // The zoomed state is set by hand, so the 0 expected after browsing must come from the picture
    // change. The file pump.wnd is in the folder too, but the dialog is expected to list only the
    // pictures ending in ".grap".
    view.m_zoomState = 1;
    view.m_visibleRect = {100, 100, 300, 300};
    browse(view, "b.grap", {"a.grap", "b.grap", "c.grap"});
    EXPECT_EQ(view.GetDocument().GetTitle(), "b.grap");
    EXPECT_EQ(view.m_zoomState, 0) << "the chosen picture is shown whole";
    view.OnCommand(static_cast<int>(PopupCommand::NextPage));
    EXPECT_EQ(view.GetDocument().GetTitle(), "b.grap") << "\"下一页\" does nothing";
}

// Page back after picture switches by browsing ("b:<name>"), by function key ("F2" shows x.grap,
// "F3" y.grap) and page back itself ("<"): the picture shown before the last switch, the one the
// window opened with included, captioned with its bare name.
TEST(PelmonViewNavigation, PageBackReturnsToThePictureShownBeforeTheLastSwitch)
{
    struct Case {
        std::vector<std::string> steps;
        std::vector<std::string> titles; // after each step
    };
    // In the fourth case the visits are start, a, x; the three steps back give a, then start, then
    // start again, because at the oldest picture page back changes nothing. In the last case F3 is
    // pressed on a after b was left, so the way back from y leads to a and b never returns.
    const Case cases[] = {
        {{"<"}, {"start.grap"}},
        {{"b:a.grap", "<"}, {"a.grap", "start.grap"}},
        {{"F2", "<"}, {"x.grap", "start.grap"}},
        {{"b:a.grap", "F2", "<", "<", "<"}, {"a.grap", "x.grap", "a.grap", "start.grap", "start.grap"}},
        {{"F2", "b:b.grap", "F3", "<", "<", "<"}, {"x.grap", "b.grap", "y.grap", "b.grap", "x.grap", "start.grap"}},
        // A switch after stepping back drops what lay beyond.
        {{"b:a.grap", "b:b.grap", "<", "F3", "<", "<"}, {"a.grap", "b.grap", "a.grap", "y.grap", "a.grap", "start.grap"}},
    };
    // Each case gets a new fixture and view, so no visits are left over from the case before.
    for (const Case& c : cases) {
        PelmonViewFixture f;
        for (const char* name : {"start.grap", "a.grap", "b.grap", "x.grap", "y.grap"})
            f.WritePicture(name, {});
        writeKeyboard(f, "F2 x.grap\r\nF3 y.grap\r\n");
        CPelmonBView& view = f.Open("start.grap");
        std::vector<std::string> titles;
        for (const std::string& step : c.steps) {
            // A step that is neither "<" nor a "b:" name is a key, and anything other than "F2"
            // presses F3, so a new kind of step needs its own branch here.
            if (step == "<")
                view.OnCommand(static_cast<int>(PopupCommand::PreviousPage));
            else if (step.starts_with("b:"))
                browse(view, QString::fromStdString(step.substr(2)), {"a.grap", "b.grap", "start.grap", "x.grap", "y.grap"});
            else
                QTest::keyClick(&view, step == "F2" ? Qt::Key_F2 : Qt::Key_F3);
            // The title is read straight after the step without processing events, so all three
            // kinds of switch must be finished when their call returns.
            titles.push_back(view.GetDocument().GetTitle());
        }
        EXPECT_EQ(titles, c.titles) << ::testing::PrintToString(c.steps);
        EXPECT_TRUE(f.boxes.lines.empty());
    }
}

// The message comes either through the queue or as a direct call with a text and its length. The
// test follows two things apart from each other: the picture on show and the last requested name
// kept in the station, which can differ.
TEST(PelmonViewNavigation, ShowPictureMessage)
{
    PelmonViewFixture f;
    for (const char* name : {"a.grap", "b.grap", "menu.grap"})
        f.WritePicture(name, {});
    CPelmonBView& menu = f.Open("menu.grap", {500, 100}, true);
    CPelmonBView& view = f.Open("a.grap");

    view.PostShowPicture("b.grap");
    EXPECT_EQ(view.GetDocument().GetTitle(), "a.grap") << "queued, not called";
    QApplication::processEvents();
    EXPECT_EQ(view.GetDocument().GetTitle(), "b.grap");
    EXPECT_EQ(f.station.requestedPictureName, "b.grap");

    // ShowPicture called directly leaves the requested name at b.grap. That difference is what
    // lets the next call, with no text and length 0, show that it goes by the stored name.
    ASSERT_TRUE(view.ShowPicture(f.GraphFolder() / "a.grap", "a.grap"));
    view.OnShowPicture(nullptr, 0);
    EXPECT_EQ(view.GetDocument().GetTitle(), "b.grap") << "both parameters 0: the last requested picture";

    menu.OnShowPicture("a.grap", 6);
    EXPECT_EQ(menu.GetDocument().GetTitle(), "menu.grap") << "the menu view ignores the message";
    EXPECT_EQ(f.station.requestedPictureName, "b.grap");

    // Texts of up to 99 GBK bytes are taken; longer ones are ignored whole.
    std::string name33;
    // Each character takes 3 bytes in UTF-8 and 2 in GBK, so 33 of them make a length of 99 here
    // and 66 there.
    for (int i = 0; i < 33; ++i)
        name33 += "图";
    const std::string bytes99(99, 'p');
    const std::string bytes100(100, 'p');
    view.OnShowPicture(name33.c_str(), static_cast<int>(name33.size()));
    EXPECT_EQ(f.station.requestedPictureName, name33) << "66 GBK bytes, 99 in UTF-8";
    // No picture has this name, yet it is stored: the request is recorded whether or not the
    // picture can be opened.
    view.OnShowPicture(bytes99.c_str(), 99);
    EXPECT_EQ(f.station.requestedPictureName, bytes99);
    // One byte over the limit leaves the previous name in place; the text is not cut down to 99.
    view.OnShowPicture(bytes100.c_str(), 100);
    EXPECT_EQ(f.station.requestedPictureName, bytes99);

    view.OnShowPicture("../b.grap", 9);
    EXPECT_EQ(view.GetDocument().GetTitle(), "b.grap") << "a name with a folder part cannot be opened";
    // Several of the names above could not be opened, and none of them produced a message, unlike
    // a function key whose picture is missing.
    EXPECT_TRUE(f.boxes.lines.empty());
}

TEST(PelmonViewNavigation, AcknowledgeAllSetsEveryAlarmFlagWithoutTheAlarmProgram)
{
    PelmonViewFixture f;
    f.WritePicture("a.grap", {});
    CPelmonBView& view = f.Open("a.grap");
    for (auto& p : f.station.state.points.Of(PointKind::AI))
        p.live.alarmAcknowledged = 0;
    // Only one flag among the DM points is cleared, so the loop below also shows that a single
    // unacknowledged point in the middle of a list is reached.
    f.station.state.points.Of(PointKind::DM)[2].live.alarmAcknowledged = 0;
    view.PostShowPicture("报警确认");
    QApplication::processEvents();
    for (auto k : {PointKind::AI, PointKind::TC, PointKind::RT, PointKind::DI, PointKind::AM, PointKind::DM})
        for (const auto& p : f.station.state.points.Of(k))
            EXPECT_EQ(p.live.alarmAcknowledged, 1) << static_cast<int>(k);
    // The text arrives by the same message as a picture name, so the unchanged title shows that it
    // was taken as a command and not as a picture to open.
    EXPECT_EQ(view.GetDocument().GetTitle(), "a.grap");
}

// The tag passed with a window is the index of the object that opened it. Closing by tag must
// reset windowOpen on that object alone, whichever of the three kinds it is, and take the window
// out of the list.
TEST(PelmonViewNavigation, AClosedPopupReArmsItsOpenersAndLeavesTheList)
{
    PelmonViewFixture f;
    auto button = make<CQVButton>(code::CQVButton, {0, 0, 50, 50});
    button->actionKind = graphics::action::Window;
    auto hot = make<CHot>(code::CHot, {60, 0, 90, 50});
    hot->actionKind = graphics::action::Window;
    auto pop = make<CCondPopDlg>(code::CCondPopDlg, {100, 0, 150, 50});
    f.WritePicture("a.grap", {button, hot, pop});
    CPelmonBView& view = f.Open("a.grap");
    auto& b = objectAt<CQVButton>(view, 0);
    auto& h = objectAt<CHot>(view, 1);
    auto& c = objectAt<CCondPopDlg>(view, 2);
    // The flags are set by hand as if each object had opened its window, because the requests
    // below do not come from a click.
    b.windowOpen = h.windowOpen = c.windowOpen = 1;
    std::vector<QPointer<QWidget>> windows;
    view.SetActionWindowOpener([&](CPelmonBView&, const ActionWindowRequest&) {
        windows.push_back(new QWidget);
        return windows.back().data();
    });
    for (int tag : {0, 1, 2})
        ASSERT_TRUE(view.OpenActionWindow(view.MakeActionWindowRequest({}, "w.wnd", tag)));

    view.PostPopupClosed(1);
    QApplication::processEvents();
    // A deferred delete is not carried out by processEvents when no event loop is running, so it
    // is sent explicitly before the window pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(h.windowOpen, 0);
    EXPECT_EQ(b.windowOpen, 1);
    EXPECT_EQ(c.windowOpen, 1);
    EXPECT_FALSE(windows[1]) << "the closed window is deleted";
    // The remaining entries move up without a gap: tags 0, 1, 2 become 0, 2, and the third slot no
    // longer holds a window.
    ASSERT_EQ(view.m_popupCount, 2);
    EXPECT_EQ(view.m_popups[0].tag, 0);
    EXPECT_EQ(view.m_popups[1].tag, 2);
    EXPECT_FALSE(view.m_popups[2].window);

    // The later entry is closed first and by a direct call, so removal works from the end of the
    // list as well as from the middle.
    view.OnPopupClosed(2);
    view.OnPopupClosed(0);
    EXPECT_EQ(c.windowOpen, 0);
    EXPECT_EQ(b.windowOpen, 0);
    EXPECT_EQ(view.m_popupCount, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PelmonViewNavigation, ZoomRestoreAndTheMenuViewsDisabledCommands)
{
    PelmonViewFixture f;
    f.WritePicture("a.grap", {});
    f.WritePicture("menu.grap", {});
    CPelmonBView& menu = f.Open("menu.grap", {500, 100}, true);
    CPelmonBView& view = f.Open("a.grap");

    view.OnCommand(static_cast<int>(PopupCommand::ZoomIn));
    EXPECT_EQ(view.m_zoomSelecting, 1);
    view.m_zoomState = 1;
    view.OnCommand(static_cast<int>(PopupCommand::ZoomRestore));
    EXPECT_EQ(view.m_zoomState, 0);

    // "恢复(&R)": two thirds of the screen width (1280 without a frame) and of the menu top (900).
    view.OnCommand(static_cast<int>(PopupCommand::WindowRestore));
    // Two thirds of 1280 is 853.33, cut to 853, and two thirds of 900 is 600.
    EXPECT_EQ(view.geometry(), QRect(0, 0, 853, 600));

    for (PopupCommand c : {PopupCommand::ZoomIn, PopupCommand::WindowRestore, PopupCommand::BrowseBackground,
                           PopupCommand::AlwaysOnTop, PopupCommand::ZoomRestore})
        EXPECT_FALSE(menu.IsCommandEnabled(static_cast<int>(c)));
    const QRect before = menu.geometry();
    // The result only tells whether the view took the command. The menu view takes it and leaves
    // its zoom selection and geometry alone, while false, as for AlwaysOnTop below, passes the
    // command on.
    EXPECT_TRUE(menu.OnCommand(static_cast<int>(PopupCommand::ZoomIn))) << "taken, and nothing done";
    EXPECT_TRUE(menu.OnCommand(static_cast<int>(PopupCommand::WindowRestore)));
    EXPECT_EQ(menu.m_zoomSelecting, 0);
    EXPECT_EQ(menu.geometry(), before);
    EXPECT_FALSE(view.OnCommand(static_cast<int>(PopupCommand::AlwaysOnTop))) << "the frame's command";
    EXPECT_TRUE(menu.IsCommandEnabled(static_cast<int>(PopupCommand::RefreshPicture)));
}

// Only an object with a working action turns the pointer into a hand. The background covers all
// four tested points, so being over some object is not enough, and action kind 7 shows that being
// a button is not enough either.
TEST(PelmonViewNavigation, PointerShowsTheHandOverActingObjects)
{
    PelmonViewFixture f;
    // Device rectangles at half size: the background (0, 0, 500, 400), the button (100, 100, 200,
    // 150), the hot spot (300, 100, 400, 150), the inert button (100, 250, 200, 300).
    auto background = make<CSolidRect>(code::CSolidRect, {0, 0, 1000, 800});
    auto button = make<CQVButton>(code::CQVButton, {200, 200, 400, 300});
    button->actionKind = graphics::action::Command;
    auto hot = make<CHot>(code::CHot, {600, 200, 800, 300});
    hot->actionKind = graphics::action::Keypad;
    auto inert = make<CQVButton>(code::CQVButton, {200, 500, 400, 600});
    inert->actionKind = 7;
    f.WritePicture("a.grap", {background, button, hot, inert});
    CPelmonBView& view = f.Open("a.grap");
    struct Case {
        QPoint at;
        bool hand;
    } cases[] = {{{150, 120}, true}, {{350, 120}, true}, {{150, 270}, false}, {{450, 350}, false}};
    for (const Case& c : cases) {
        // The move is built and sent directly with no button held, so the result does not depend
        // on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(c.at), view.mapToGlobal(QPointF(c.at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        EXPECT_EQ(view.HandCursor(), c.hand) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(view.cursor().shape(), c.hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

TEST(PelmonViewNavigation, LeavingAHeldPressReleasesIt)
{
    PelmonViewFixture f;
    f.WritePicture("a.grap", {});
    CPelmonBView& view = f.Open("a.grap");
    // The press is set up by hand in the shell, which the view shares, instead of by clicking an
    // object.
    f.shell.pressedRect = {100, 100, 200, 150};
    f.shell.pressFlag = 1;
    f.shell.pressState = 1;
    view.StartRepeatTimer(kMkLButton, 150, 120); // the held press repeats until its release
    view.OnMouseMove(kMkLButton, 150, 120);
    EXPECT_EQ(f.shell.pressedRect, (CRect{100, 100, 200, 150})) << "still inside";
    EXPECT_TRUE(view.RepeatTimerRunning());
    // The right edge itself counts as outside: with the rectangle ending at 200, x = 199 would
    // still be inside and x = 200 is not.
    view.OnMouseMove(kMkLButton, 200, 120);
    EXPECT_EQ(f.shell.pressedRect, CRect{}) << "left through the right edge: released and cleared";
    EXPECT_FALSE(view.RepeatTimerRunning()) << "the release ended the held press";
}

TEST(PelmonViewNavigation, DraggingAZoomRectangleShowsADottedBlueBand)
{
    PelmonViewFixture f;
    // A white background keeps the picture from adding blue pixels to the count below.
    f.WritePicture("a.grap", {}, Rgb(255, 255, 255));
    CPelmonBView& view = f.Open("a.grap");
    view.OnZoomIn();
    // The start corner is set directly because no button press is sent; the band then runs from
    // here to the pointer.
    view.m_dragStart = {50, 40};
    view.OnMouseMove(0, 200, 150);
    EXPECT_FALSE(view.ZoomBand() && view.ZoomBand()->isVisible()) << "no band without the left button";
    view.OnMouseMove(kMkLButton, 200, 150);
    ASSERT_TRUE(view.ZoomBand());
    EXPECT_TRUE(view.ZoomBand()->isVisible());
    EXPECT_TRUE(view.ZoomCursor());
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(view.m_rubberBand, (CRect{50, 40, 200, 150}));
    EXPECT_EQ(view.m_dragLast, (CPoint{200, 150}));
    const QImage shown = view.grab().toImage();
    int blue = 0;
    // The top edge covers 151 pixels, x = 50 to 200. A solid line would colour all of them, so a
    // count of 31 to 150 means dots.
    for (int x = 50; x <= 200; ++x)
        blue += shown.pixelColor(x, 40) == QColor(0, 0, 255) ? 1 : 0;
    EXPECT_GT(blue, 30) << "the top edge is dotted blue";
    EXPECT_LT(blue, 151) << "dotted, not solid";
    EXPECT_NE(shown.pixelColor(120, 90), QColor(0, 0, 255)) << "hollow";
    // A move without the left button hides the band, but the object stays, so it can be asked for
    // its visibility here.
    view.OnMouseMove(0, 210, 160);
    EXPECT_FALSE(view.ZoomBand()->isVisible());
}

// The main frame as a test sees it.
struct RecordingFrame : PelmonFrameSide {
    // Stays null until a view reports losing the focus, so the test can tell a report from none.
    CPelmonBView* last = nullptr;
    void SetLastFocusedView(CPelmonBView* view) override { last = view; }
    int ScreenWidth() const override { return 1920; }
};

TEST(PelmonViewNavigation, LosingTheFocusRecordsThePictureWindowButNotTheMenu)
{
    PelmonViewFixture f;
    RecordingFrame frame;
    f.shell.frame = &frame;
    f.WritePicture("a.grap", {});
    f.WritePicture("menu.grap", {});
    CPelmonBView& menu = f.Open("menu.grap", {500, 100}, true);
    CPelmonBView& view = f.Open("a.grap");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&view, &out);
    EXPECT_EQ(frame.last, &view);
    // The menu view loses the focus second, so a report from it would overwrite the pointer
    // recorded for the picture window.
    QApplication::sendEvent(&menu, &out);
    EXPECT_EQ(frame.last, &view);

    view.OnWindowRestore();
    // Two thirds of the frame's 1920 is 1280; the height stays 600 because it does not come from
    // the screen width.
    EXPECT_EQ(view.geometry(), QRect(0, 0, 1280, 600)) << "the frame's screen width";
    // The shell holds a plain pointer, and frame is destroyed before the fixture because it was
    // declared later, so the pointer is cleared while the frame still exists.
    f.shell.frame = nullptr;
}

TEST(PelmonViewNavigation, SiblingProgramsAreStartedByNameProbexMaximisedAfter100ms)
{
    PelmonViewFixture f;
    f.WritePicture("a.grap", {});
    CPelmonBView& view = f.Open("a.grap");
    std::vector<std::pair<std::string, bool>> started;
    // The starter only records the wish and reports success, so nothing is launched. The name
    // arrives as a string_view and is copied into a std::string, since its text may not outlive
    // the call.
    view.SetProgramStarter([&](std::string_view executable, bool maximised) {
        started.emplace_back(executable, maximised);
        return true;
    });
    for (PopupCommand c : {PopupCommand::StartLauncher, PopupCommand::StartAlarm, PopupCommand::StartTrend,
                           PopupCommand::StartDatabase, PopupCommand::StartDiagramEditor})
        view.OnCommand(static_cast<int>(c));
    using Start = std::pair<std::string, bool>;
    // No events are processed before this check, so these five must be started within OnCommand,
    // in the order of the commands. The self check is left out of the loop because it comes later
    // from a timer.
    EXPECT_EQ(started, (std::vector<Start>{{"Ignivo.exe", false},
                                           {"Alarm.exe", false},
                                           {"Trend.exe", false},
                                           {"Database.exe", false},
                                           {"dovo.exe", false}}));
    started.clear();
    view.OnCommand(static_cast<int>(PopupCommand::StartDiagnosis));
    EXPECT_TRUE(started.empty()) << "the self check waits 100 ms";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !started.empty(); }, 5000));
    EXPECT_EQ(started, (std::vector<Start>{{"Probex.exe", true}}));
    EXPECT_TRUE(f.boxes.lines.empty());

    f.shell.programFolder = f.Home() / "gone";
    view.OnCommand(static_cast<int>(PopupCommand::StartTrend));
    // The recording starter is still in place and would report success, so the message must come
    // from the program folder that does not exist.
    EXPECT_EQ(f.boxes.lines, std::vector<std::string>{"Error"});
}

} // namespace
} // namespace dcs::station::pelmonb
