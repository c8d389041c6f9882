// PelmonB's picture view clicked offscreen through its widget: overlapping buttons (a press acts on
// both, each showing its command code box; a release on the first only), a picture name that is
// no picture file, a low-rights operator at a commanding hot spot, the eleventh window B refused
// (and, once one of ten real windows is closed through its widget, the next one allowed),
// window B opened over the view (once, titled without ".wnd"; a stored name with a folder gives an
// empty window), the alarm buttons' signals to the alarm program's window and the acknowledgement, the right click's point information over overlapping
// objects (OK goes on, Cancel stops), the picture menu of a right press on the sample start picture
// (none after the point information, shown over an empty spot or a button; none from window B,
// whose own menu requests show nothing),
// outline shapes that no hit test or repaint moves, a colour-bound button that keeps its state's
// face through the whole repaints of presses elsewhere and a zoom, a zoom drag that presses and
// opens nothing, and the release over an X-Y curve that exchanges its trace with its copy's.
#include "graphics/model/rect_shape.h"
#include "graphics/model/type_codes.h"
#include "station/commands/command_dialogs.h"
#include "station/objects/cond_pop.h"
#include "station/pelmonb/clicks/click_targets.h"
#include "station/pelmonb/dialogs/point_info_dlg.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/hot_spot.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/objects/switch.h"
#include "station/pelmonb/objects/xy_curve.h"
#include "station/pelmonb/navigation/view_command_rules.h"
#include "station/pelmonb/objects/testing/outline_sample.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"
#include "station/pelmonb/ui/view_action_windows.h"
#include "station/pelmonb/popups/popup_action_dlg.h"
#include "station/commands/command_clock.h"
#include "station/commands/command_link.h"
#include "station/ui/testing/modal_script.h"
#include "sample_plant/pictures/sample_pictures.h"

#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/registry/registry.h"
#include "station/core/alarm_program.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <poll.h>

#include <gtest/gtest.h>

namespace dcs::station::pelmonb {
namespace {

namespace code = graphics::type_code;
namespace act = graphics::action;
using test::PelmonViewFixture;
using ModalScript = ui::test::ModalScript;

// The fixture's views show 1000 x 800 picture units on 500 x 400 pixels: a unit is half a pixel.
template <class T>
std::shared_ptr<T> Make(int typeCode, int index, const CRect& logical)
{
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->index = index;
    o->shapeRect = logical;
    o->position = logical;
    o->station = 1;
    return o;
}

std::shared_ptr<CQVButton> Button(int index, const CRect& r, int kind, const std::string& code)
{
    auto b = Make<CQVButton>(code::CQVButton, index, r);
    b->actionKind = kind;
    b->command.code = code;
    b->text = "按钮" + std::to_string(index);
    return b;
}

std::shared_ptr<CHot> Hot(int index, const CRect& r, int kind)
{
    auto h = Make<CHot>(code::CHot, index, r);
    h->actionKind = kind;
    return h;
}

CQVButton& ButtonAt(CPelmonBView& view, std::size_t i)
{
    return dynamic_cast<CQVButton&>(*view.GetDocument().GetObjectList().at(i));
}

struct ViewClicks : ::testing::Test {
    PelmonViewFixture f;

    // Eleven hot spots in a row, each opening its own window B "w<i>.wnd" (written too).
    CPelmonBView& OpenElevenWindowSpots()
    {
        graphics::DrawObjectList objects;
        for (int i = 0; i < 11; ++i) {
            auto h = Hot(i, {i * 80, 0, i * 80 + 60, 60}, act::Window);
            h->windowName = "w" + std::to_string(i) + ".wnd";
            h->popupRect = {10, 10, 200, 150};
            objects.push_back(h);
            f.WritePicture(h->windowName, {});
        }
        f.WritePicture("p.grap", objects);
        return f.Open("p.grap");
    }
    static void ClickSpot(CPelmonBView& view, int i)
    {
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(i * 40 + 15, 15));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(i * 40 + 15, 15));
    }
};

TEST_F(ViewClicks, OverlappingButtonsPressBothAndReleaseTheFirst)
{
    f.WritePicture("p.grap", {Button(0, {100, 100, 300, 200}, act::Picture, "P1"),
                              Button(1, {200, 100, 400, 200}, act::Picture, "P2")});
    CPelmonBView& view = f.Open("p.grap");
    ButtonAt(view, 0).pictureName = "one.txt";
    ButtonAt(view, 1).pictureName = "two.txt";
    {
        ModalScript script;
        script.Ok().Ok();
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(125, 75)); // both buttons
        EXPECT_EQ(script.messages, (std::vector<std::string>{"P1", "P2"}));
    }
    EXPECT_EQ(ButtonAt(view, 0).pressed, 1);
    EXPECT_EQ(ButtonAt(view, 1).pressed, 1);
    {
        ModalScript script;
        script.Ok();
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(125, 75));
        EXPECT_EQ(script.messages, (std::vector<std::string>{kNotAPictureFile})); // the first one's name only
    }
    EXPECT_EQ(ButtonAt(view, 0).pressed, 0);
    EXPECT_EQ(ButtonAt(view, 1).pressed, 1);
}

TEST_F(ViewClicks, LowRightsOperatorIsRefusedAtAHotSpot)
{
    f.station.CurrentUserRights = 1;
    f.WritePicture("p.grap", {Hot(0, {100, 100, 300, 200}, act::Command)});
    CPelmonBView& view = f.Open("p.grap");
    ModalScript script;
    script.Ok();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 75));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_EQ(script.messages, (std::vector<std::string>{commands::kRightsTooLow}));
}

// The identity check of a command button asked in the view: the user number shows as typed, the
// password as dots.
TEST_F(ViewClicks, TheIdentityCheckMasksThePasswordOnly)
{
    f.station.CurrentUserRights = 3;
    std::array<std::int32_t, users::kRightsWords> rights{};
    rights[5] = 3;
    f.station.users.users.emplace_back("7", "77", rights);
    auto button = Button(0, {100, 100, 300, 200}, act::Command, "MDS");
    button->password = 1;
    f.WritePicture("p.grap", {button});
    CPelmonBView& view = f.Open("p.grap");
    ModalScript script;
    script.Ok().Ok().Type("7").Ok().Type("77").Cancel(); // the question after the check: Cancel, nothing sent
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_EQ(script.Left(), 0u);
    EXPECT_EQ(script.messages, (std::vector<std::string>{"MDS", commands::kEnterUserNumber, commands::kEnterPassword}));
    EXPECT_EQ(script.masked, (std::vector<bool>{false, true}));
}

TEST_F(ViewClicks, TheEleventhWindowIsRefused)
{
    CPelmonBView& view = OpenElevenWindowSpots();
    std::vector<ActionWindowRequest> requests;
    std::vector<std::unique_ptr<QWidget>> windows;
    view.SetActionWindowOpener([&](CPelmonBView&, const ActionWindowRequest& r) {
        requests.push_back(r);
        windows.push_back(std::make_unique<QWidget>());
        return windows.back().get();
    });
    ModalScript script;
    script.Ok();
    for (int i = 0; i < 11; ++i)
        ClickSpot(view, i);
    ASSERT_EQ(requests.size(), 10u);
    EXPECT_EQ(script.messages, (std::vector<std::string>{kTooManyPopups}));
    EXPECT_EQ(requests[2].file, f.GraphFolder() / "w2.wnd");
    EXPECT_EQ(requests[2].title, "w2");
    EXPECT_EQ(requests[2].tag, 2);
    EXPECT_EQ(view.m_popupCount, 10);
    EXPECT_EQ(dynamic_cast<CHot&>(*view.GetDocument().GetObjectList()[10]).windowOpen, 0);
    EXPECT_EQ(dynamic_cast<CHot&>(*view.GetDocument().GetObjectList()[9]).windowOpen, 1);
}

TEST_F(ViewClicks, ClosingOneOfTenRealWindowsAllowsTheNext)
{
    CPelmonBView& view = OpenElevenWindowSpots();
    commands::TcpCommandLink link;
    commands::SystemCommandClock clock;
    view.SetActionWindowOpener(
        MakeActionWindowOpener(PelmonPopupServices{f.station, f.Home(), PelmonCommandServices{link, clock, f.boxes}}));
    const auto hot = [&](int i) -> CHot& {
        return dynamic_cast<CHot&>(*view.GetDocument().GetObjectList()[static_cast<std::size_t>(i)]);
    };
    ModalScript script;
    script.Ok();
    for (int i = 0; i < 11; ++i)
        ClickSpot(view, i);
    ASSERT_EQ(view.m_popupCount, 10);
    EXPECT_EQ(script.messages, (std::vector<std::string>{kTooManyPopups}));
    EXPECT_EQ(hot(10).windowOpen, 0);

    // The fourth window closed through its widget: the view forgets it and re-arms its hot spot.
    QPointer<QWidget> third = view.m_popups[3].window;
    ASSERT_TRUE(third && dynamic_cast<CPopupActionDlg*>(third.data()));
    EXPECT_EQ(dynamic_cast<CPopupActionDlg&>(*third).Tag(), 3);
    third->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.m_popupCount == 9 && !third; }, 5000));
    EXPECT_EQ(hot(3).windowOpen, 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_NE(view.m_popups[static_cast<std::size_t>(i)].tag, 3);

    ClickSpot(view, 10);
    ASSERT_EQ(view.m_popupCount, 10);
    EXPECT_EQ(hot(10).windowOpen, 1);
    EXPECT_EQ(view.m_popups[9].tag, 10);
    EXPECT_TRUE(view.m_popups[9].window->isVisible());
    EXPECT_EQ(script.messages.size(), 1u); // no second refusal
}

TEST_F(ViewClicks, WindowBOpensOverTheViewOnceTitledWithoutItsExtension)
{
    auto opener = Button(0, {100, 100, 300, 200}, act::Window, "");
    opener->windowName = "给水泵.wnd";
    opener->popupRect = {50, 50, 250, 200};
    auto stray = Hot(1, {400, 100, 600, 200}, act::Window);
    stray->windowName = "../Graph/给水泵.wnd";
    f.WritePicture("p.grap", {opener, stray});
    f.WritePicture("给水泵.wnd", {Button(0, {10, 10, 100, 40}, act::Command, "MAO")});
    CPelmonBView& view = f.Open("p.grap");
    commands::TcpCommandLink link;
    commands::SystemCommandClock clock;
    view.SetActionWindowOpener(
        MakeActionWindowOpener(PelmonPopupServices{f.station, f.Home(), PelmonCommandServices{link, clock, f.boxes}}));

    ModalScript script;
    script.Ok().Ok();
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(100, 75));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(100, 75)); // open already: nothing more
    ASSERT_EQ(view.m_popupCount, 1);
    auto* b = dynamic_cast<CPopupActionDlg*>(view.m_popups[0].window.data());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Loaded());
    EXPECT_EQ(b->windowTitle().toStdString(), "给水泵");
    EXPECT_EQ(b->Tag(), 0);
    EXPECT_EQ(ButtonAt(view, 0).windowOpen, 1);

    // A stored name with a folder opens nothing of that folder: an empty window.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(250, 75));
    ASSERT_EQ(view.m_popupCount, 2);
    auto* empty = dynamic_cast<CPopupActionDlg*>(view.m_popups[1].window.data());
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->Loaded());
    EXPECT_TRUE(empty->Objects().empty());
    EXPECT_TRUE(script.messages.empty());
}

// The alarm program's window as the stand-in holds it: its class published under its key.
std::optional<ipc::WindowMessage> NextMessage(ipc::WindowClass& window)
{
    pollfd fd{window.fd(), POLLIN, 0};
    if (::poll(&fd, 1, 5000) <= 0)
        return std::nullopt;
    return window.receive();
}

TEST_F(ViewClicks, AlarmButtonsSignalTheAlarmProgramAndAcknowledgeEveryAlarm)
{
    ipctest::ScratchSession session;
    ipc::WindowClass alarm("AlarmFrame");
    const auto key = registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(kAlarmProgram));
    ASSERT_TRUE(key && key->set("ClassName", std::string("AlarmFrame")));
    f.WritePicture("p.grap", {Button(0, {100, 100, 300, 200}, act::Silence, "S"),
                              Button(1, {400, 100, 600, 200}, act::Acknowledge, "")});
    CPelmonBView& view = f.Open("p.grap");
    const auto ai = f.station.state.points.Of(PointKind::AI);
    ASSERT_FALSE(ai.empty());
    for (auto& p : ai)
        p.live.alarmAcknowledged = 0;
    ModalScript script;
    script.Ok().Ok();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 75));
    auto m = NextMessage(alarm);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, (ipc::WindowMessage{"AlarmManu", 0, 5, {}}));

    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(250, 75));
    EXPECT_EQ(script.messages, (std::vector<std::string>{"S", ""}));
    for (const auto& p : ai)
        EXPECT_EQ(p.live.alarmAcknowledged, 1);
    m = NextMessage(alarm);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, (ipc::WindowMessage{"AlarmManu", 0, 6, {}}));
    EXPECT_EQ(ButtonAt(view, 1).pressed, 0);
}

TEST_F(ViewClicks, RightClickOverOverlappingObjectsGoesOnWithOkAndStopsWithCancel)
{
    // Data and switch objects take the size of their text when drawn, from their text origin.
    auto data = Make<CData>(code::CData, 0, {});
    data->textOrigin = {200, 150};
    data->pointKind = 0;
    data->pointNumber = 1;
    auto sw = Make<CSwitch>(code::CSwitch, 1, {});
    sw->textOrigin = {200, 150};
    sw->pointKind = 7;
    sw->pointNumber = 2;
    f.WritePicture("p.grap", {data, sw});
    CPelmonBView& view = f.Open("p.grap");
    view.repaint();
    const auto& objects = view.GetDocument().GetObjectList();
    view.RefreshDeviceRect(*objects[0]);
    view.RefreshDeviceRect(*objects[1]);
    const CRect d = AsPelmonObject(*objects[0])->deviceRect;
    const CRect s = AsPelmonObject(*objects[1])->deviceRect;
    ASSERT_EQ(d.left, 100);
    ASSERT_EQ(s.top, 75);
    // The narrower one's right edge, inside the other.
    const bool dataNarrower = d.right < s.right;
    const QPoint edge(std::min(d.right, s.right), 76);
    ASSERT_NE(d.right, s.right);
    const struct {
        QPoint at;
        std::vector<bool> answers; // OK per dialog
        std::vector<std::string> shown; // data types
    } cases[] = {
        {{100, 75}, {true, true}, {"模入量", "逻辑量"}}, // the top-left pixel of both
        {{100, 75}, {false, true}, {"模入量"}},
        {edge, {true, true}, {dataNarrower ? "逻辑量" : "模入量"}}, // right and bottom edges are outside
    };
    for (const auto& c : cases) {
        ModalScript script;
        std::vector<std::string> shown;
        for (bool ok : c.answers)
            script.Then([&shown, ok](QWidget& w) {
                auto& dlg = dynamic_cast<CPointInfoDlg&>(w);
                shown.push_back(dlg.ControlText(kDataTypeId).toStdString());
                if (ok)
                    dlg.accept();
                else
                    dlg.reject();
            });
        QTest::mousePress(&view, Qt::RightButton, {}, c.at);
        EXPECT_EQ(shown, c.shown);
    }
}

// The main frame's side of the picture menu: the view passes the menu request of a right press on
// to its frame, which shows menu 132; here the frame counts the requests.
struct MenuFrame : QWidget {
    int menus = 0;
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        ++menus;
        e->accept();
    }
};

// Window B's side: the menu requests that the window system makes of right presses on the window,
// and every menu that pops up meanwhile anywhere (closed at once, so that its loop ends).
struct MenuWatch : QObject {
    QWidget& window;
    int requests = 0;
    int menus = 0;
    explicit MenuWatch(QWidget& w) : window(w) { qApp->installEventFilter(this); }
    ~MenuWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            return false; // what worker threads post goes to objects that are not widgets
        if (e->type() == QEvent::ContextMenu && w->window() == &window)
            ++requests;
        if (auto* menu = qobject_cast<QMenu*>(o); menu && e->type() == QEvent::Show) {
            ++menus;
            QTimer::singleShot(0, menu, &QMenu::close);
        }
        return false;
    }
};

// A right press on the sample start picture through the window system, as the operator's mouse
// gives it: the press first, then the menu request that the window system makes of the same press.
// A press that showed the point information has had its answer: the menu stays shut, so that the
// operator's next click acts on the picture; over an empty spot or a button the menu shows.
TEST_F(ViewClicks, ThePictureMenuOfARightPressThatShowedThePointInformationStaysShut)
{
    f.WritePicture("start.grap", sample::StationStartPicture());
    CPelmonBView& view = f.Open("start.grap");
    MenuFrame frame;
    view.setParent(&frame);
    view.move(0, 0);
    view.show();
    frame.resize(view.size());
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    f.Tick();
    view.repaint();
    // The frame gives the view back before it goes: the fixture deletes the view.
    struct GiveBack {
        CPelmonBView& view;
        ~GiveBack() { view.setParent(nullptr); }
    } giveBack{view};

    const auto& objects = view.GetDocument().GetObjectList();
    const auto centreOf = [&](auto&& is) {
        for (const auto& o : objects)
            if (is(*o)) {
                view.RefreshDeviceRect(*o);
                const CRect r = AsPelmonObject(*o)->deviceRect;
                return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            }
        ADD_FAILURE() << "not on the sample picture";
        return QPoint();
    };
    const QPoint pressure =
        centreOf([](graphics::CDraw& o) { return o.typeCode == code::CData && o.pointName == "LAB10CP001"; });
    const QPoint running = centreOf([](graphics::CDraw& o) { return o.typeCode == code::CSwitch && o.pointKind == 4; });
    const QPoint manual = centreOf([](graphics::CDraw& o) {
        const auto* b = dynamic_cast<CQVButton*>(&o);
        return b && o.typeCode == code::CQVButton && b->text == "手动";
    });
    const QPoint empty(490, 20);
    for (const auto& o : objects) {
        view.RefreshDeviceRect(*o);
        const CRect r = AsPelmonObject(*o)->deviceRect;
        ASSERT_FALSE(empty.x() >= r.left && empty.x() < r.right && empty.y() >= r.top && empty.y() < r.bottom);
    }

    const struct {
        const char* name;
        QPoint at;
        std::vector<bool> answers; // OK per point information dialog
        int menus;
    } cases[] = {
        {"the feed-water pressure, OK", pressure, {true}, 0},
        {"the pump's running state, Cancel", running, {false}, 0},
        {"an empty spot", empty, {}, 1},
        {"the button 手动", manual, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.menus = 0;
        ModalScript script;
        std::size_t shown = 0;
        for (bool ok : c.answers)
            script.Then([&shown, ok](QWidget& w) {
                auto& dlg = dynamic_cast<CPointInfoDlg&>(w);
                ++shown;
                if (ok)
                    dlg.accept();
                else
                    dlg.reject();
            });
        const QPoint inFrame = view.mapTo(&frame, c.at);
        QTest::mousePress(frame.windowHandle(), Qt::RightButton, {}, inFrame);
        QTest::mouseRelease(frame.windowHandle(), Qt::RightButton, {}, inFrame);
        EXPECT_EQ(shown, c.answers.size());
        EXPECT_EQ(script.Left(), 0u);
        EXPECT_EQ(frame.menus, c.menus);
    }

    // Window B over the view shows the point information of its own data object and no menu, of
    // its own or of the frame, although the window system asks it for one at every right press.
    auto value = Make<CData>(code::CData, 0, {20, 20, 120, 44});
    value->textOrigin = {20, 20};
    value->pointKind = 0;
    value->pointNumber = 1;
    f.WritePicture("pop.wnd", {value});
    commands::TcpCommandLink link;
    commands::SystemCommandClock clock;
    view.SetActionWindowOpener(
        MakeActionWindowOpener(PelmonPopupServices{f.station, f.Home(), PelmonCommandServices{link, clock, f.boxes}}));
    ASSERT_TRUE(view.OpenActionWindow(view.MakeActionWindowRequest({0, 0, 300, 200}, "pop.wnd", 99)));
    QWidget* b = view.m_popups[0].window.data();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    const struct {
        const char* name;
        QPoint at;
        std::size_t shown; // point information dialogs
    } inB[] = {{"window B's value, OK", {30, 30}, 1}, {"an empty spot of window B", {150, 100}, 0}};
    for (const auto& c : inB) {
        SCOPED_TRACE(c.name);
        frame.menus = 0;
        MenuWatch watch(*b);
        ModalScript script;
        std::size_t shown = 0;
        script.Then([&shown](QWidget& w) {
            ++shown;
            dynamic_cast<CPointInfoDlg&>(w).accept();
        });
        QTest::mousePress(b->windowHandle(), Qt::RightButton, {}, c.at);
        QTest::mouseRelease(b->windowHandle(), Qt::RightButton, {}, c.at);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(watch.requests, 1);
        EXPECT_EQ(watch.menus, 0);
        EXPECT_EQ(frame.menus, 0);
    }
}

// The five outline shapes keep their picture rectangles through repeated right clicks (each refreshes
// every object's device rectangle) and menu-view presses over an empty spot and the refresh after
// them; their device rectangles are their own rectangles in the view's pixels.
TEST_F(ViewClicks, HitTestsAndRepaintsNeverMoveOutlineShapes)
{
    f.WritePicture("shapes.grap", test::OutlineShapes(100, 20));
    const struct {
        const char* name;
        bool menuView;
        Qt::MouseButton button;
    } cases[] = {{"right click", false, Qt::RightButton}, {"menu-view press", true, Qt::LeftButton}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPelmonBView& view = f.Open("shapes.grap", QSize(500, 400), c.menuView);
        const auto& objects = view.GetDocument().GetObjectList();
        ASSERT_EQ(objects.size(), 5u);
        for (int i = 0; i < 4; ++i) {
            QTest::mousePress(&view, c.button, {}, QPoint(480, 380)); // nothing there
            QTest::mouseRelease(&view, c.button, {}, QPoint(480, 380));
        }
        view.OnRefresh();
        view.repaint();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const auto* shape = dynamic_cast<const graphics::RectShape*>(objects[i].get());
            ASSERT_NE(shape, nullptr) << i;
            const int left = 100 + 60 * static_cast<int>(i);
            EXPECT_EQ(shape->shapeRect, (CRect{left, 20, left + 50, 60})) << i;
            EXPECT_EQ(shape->position, shape->shapeRect) << i;
        }
        if (!c.menuView) {
            // A picture unit is half a pixel here.
            const PelmonObject* first = AsPelmonObject(*objects[0]);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->deviceRect, (CRect{50, 10, 75, 30}));
        }
    }
}

// The pixel of the view's last image at `p`.
Color PixelAt(CPelmonBView& view, CPoint p)
{
    const QRgb c = view.Grab().pixel(p.x, p.y);
    return Rgb(qRed(c), qGreen(c), qBlue(c));
}

// The centre of an object's rectangle in the view's pixels as it is shown now.
CPoint DeviceCentre(CPelmonBView& view, graphics::CDraw& object)
{
    view.RefreshDeviceRect(object);
    const CRect& r = dynamic_cast<PelmonObject&>(object).deviceRect;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Drags a zoom rectangle with the left button from `from` to `to` on the view.
void DragZoom(CPelmonBView& view, QPoint from, QPoint to)
{
    view.OnCommand(static_cast<int>(PopupCommand::ZoomIn));
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, (from + to) / 2);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
}

// The view shown as a window of its own and made the active one, as the operator's clicks find it.
void Activate(CPelmonBView& view)
{
    view.hide();
    view.setAttribute(Qt::WA_DontShowOnScreen, false);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
}

// Every press and release of a button repaints the window whole, and so does a zoom: a button whose
// face follows its point shows that point's state through them all, not its stored face colour.
TEST_F(ViewClicks, AColourBoundButtonKeepsItsStateFaceThroughWholeRepaints)
{
    constexpr Color kStored = Rgb(0, 0, 255), kState0 = Rgb(0, 160, 0), kState1 = Rgb(255, 0, 0);
    auto bound = Button(0, {100, 100, 300, 200}, -1, "");
    bound->text = "";
    bound->faceColour = kStored;
    bound->colourLink = 1;
    bound->colour0 = kState0;
    bound->colour1 = kState1;
    bound->pointKind = 4;
    bound->pointNumber = 1;
    auto other = Button(1, {500, 100, 700, 200}, act::Picture, "B");
    other->pictureName = "none.grap"; // no such file: the release switches nothing
    f.WritePicture("p.grap", {bound, other});
    CPelmonBView& view = f.Open("p.grap");
    Activate(view);
    view.repaint();
    CQVButton& face = ButtonAt(view, 0);
    EXPECT_EQ(PixelAt(view, DeviceCentre(view, face)), kStored) << "before the first tick";
    f.Write(PointKind::DI, 1, 0, 1);
    f.Tick();
    view.repaint();
    EXPECT_EQ(PixelAt(view, DeviceCentre(view, face)), kState1);
    {
        ModalScript script;
        script.Ok().CloseUnexpected();
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(300, 75));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(300, 75));
        EXPECT_EQ(script.messages, (std::vector<std::string>{"B"}));
    }
    view.repaint();
    EXPECT_EQ(PixelAt(view, DeviceCentre(view, face)), kState1) << "after a press and release elsewhere";
    DragZoom(view, QPoint(20, 20), QPoint(200, 150));
    ASSERT_EQ(view.m_zoomState, 1);
    view.repaint();
    EXPECT_EQ(PixelAt(view, DeviceCentre(view, face)), kState1) << "after a zoom";
    // Ticks that see no change leave it as it is; a change is shown and kept.
    f.Write(PointKind::DI, 1, 0, 0);
    f.Tick();
    view.OnRefresh();
    view.repaint();
    EXPECT_EQ(PixelAt(view, DeviceCentre(view, face)), kState0);
}

// The press that begins a zoom rectangle and the release that ends it act on nothing under them,
// whether the drag begins on a button or ends on one.
TEST_F(ViewClicks, AZoomDragPressesAndOpensNothing)
{
    struct Case {
        const char* what;
        QPoint from, to;
    };
    for (const Case& c : {Case{"ending on the button", {20, 20}, {100, 75}},
                          Case{"beginning on the button", {100, 75}, {300, 250}}}) {
        PelmonViewFixture g;
        auto window = Button(0, {100, 100, 300, 200}, act::Window, "W");
        window->windowName = "w.wnd";
        window->popupRect = {10, 10, 200, 150};
        g.WritePicture("w.wnd", {});
        g.WritePicture("p.grap", {window});
        CPelmonBView& view = g.Open("p.grap");
        int opened = 0;
        view.SetActionWindowOpener([&](CPelmonBView&, const ActionWindowRequest&) {
            ++opened;
            return &view;
        });
        Activate(view);
        ModalScript script;
        script.CloseUnexpected();
        DragZoom(view, c.from, c.to);
        EXPECT_EQ(view.m_zoomState, 1) << c.what;
        EXPECT_EQ(opened, 0) << c.what;
        EXPECT_TRUE(script.seen.empty()) << c.what;
        EXPECT_EQ(ButtonAt(view, 0).pressed, 0) << c.what;
        EXPECT_EQ(ButtonAt(view, 0).windowOpen, 0) << c.what;
        view.m_popupCount = 0;
    }
}

// A release over an X-Y curve exchanges its trace with the trace of the copy the view samples; a
// release beside it exchanges nothing.
TEST_F(ViewClicks, ReleaseOverAnXYCurveExchangesItsTraceWithItsCopys)
{
    auto xy = Make<CXYCurve>(code::CXYCurve, 0, {200, 200, 600, 600});
    xy->xPoint.pointKind = 0;
    xy->xPoint.pointNumber = 1;
    xy->yPoint.pointKind = 0;
    xy->yPoint.pointNumber = 2;
    xy->xHigh = xy->yHigh = 10.0f;
    f.WritePicture("p.grap", {xy});
    CPelmonBView& view = f.Open("p.grap");
    Activate(view);
    f.Write(PointKind::AI, 1, 0, 5.0);
    f.Write(PointKind::AI, 2, 0, 5.0);
    f.Tick();
    auto& curve = dynamic_cast<CXYCurve&>(*view.GetDocument().GetObjectList()[0]);
    const station::CXYCurve& copy = view.SavedCurveCopies().copies().xyCurve(0);
    // Each trace is laid out in its own curve's plot: they are compared by what they were sampled
    // from. The picture's curve alone takes one sample more.
    curve.currentX = 10.0f;
    ASSERT_TRUE(curve.AddSample());
    const auto shown = curve.traceSamples;
    const auto kept = copy.traceSamples;
    ASSERT_NE(shown, kept);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(curve.traceSamples, shown) << "beside the curve";
    const CPoint centre = DeviceCentre(view, curve);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(centre.x, centre.y));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(centre.x, centre.y));
    EXPECT_EQ(curve.traceSamples, kept);
    EXPECT_EQ(copy.traceSamples, shown);
}

} // namespace
} // namespace dcs::station::pelmonb
