// Turvel's document and view offscreen: the picture file as the document writes and reads it, a
// picture of every station class, a damaged picture refused, what the full paint leaves to the
// refresh, the right-click menus, the hand cursor, the condition pop-ups and the open pop-up list,
// the second picture's animation, the value displays coming back on line after their station
// was off, moving objects that no whole paint draws at their own rectangles, a second picture
// given the first's background, and two alarm lists that keep each other's alarms.
#include "graphics/model/severn_num_pipe.h"
#include "graphics/model/type_codes.h"
#include "station/core/testing/area_images.h"
#include "station/objects/alarm_list.h"
#include "station/objects/cond_pop.h"
#include "station/objects/data.h"
#include "station/objects/group.h"
#include "station/objects/hot_spot.h"
#include "station/objects/line.h"
#include "station/objects/fold_line.h"
#include "station/objects/my_bitmap.h"
#include "station/objects/sol_ellipse.h"
#include "station/objects/sol_polygon.h"
#include "station/objects/qv_button.h"
#include "station/objects/severn_num_pipe.h"
#include "station/objects/solid_rect.h"
#include "station/objects/station_classes.h"
#include "station/objects/switch.h"
#include "station/objects/text.h"
#include "station/objects/trend_curve.h"
#include "station/objects/testing/canvas_difference.h"
#include "station/objects/testing/off_line_displays.h"
#include "station/objects/testing/off_line_marks.h"
#include "station/objects/testing/display_sample.h"
#include "station/objects/testing/moving_shapes.h"
#include "station/objects/testing/station_fixture.h"
#include "station/turvel/main_frame.h"
#include "station/turvel/pelmon_app.h"
#include "station/turvel/pelmon_doc.h"
#include "station/turvel/pelmon_view.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "station/turvel/turvel_texts.h"
#include "station/ui/station_picture_file.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace dcs;
using namespace dcs::station;
using namespace dcs::station::test;
namespace code = graphics::type_code;

namespace {

Bytes Hex(std::initializer_list<int> bytes)
{
    Bytes b;
    for (int v : bytes)
        b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

// A view over a station without live-value areas, its pictures in a scratch folder.
struct ViewFixture : ::testing::Test {
    ScratchFolder folder;
    TurvelStation station;
    KeptLog boxes, lines;
    CPelmonDoc doc;
    std::unique_ptr<CPelmonView> view;

    ViewFixture()
    {
        station.receivePictures = false;
        station.programFolder = folder.path();
        StationConfiguration& c = station.station.configuration;
        c.pictureFolder = folder.path();
        c.firstPicture = folder.path() / "start.grap";
        c.secondPicture = folder.path() / "second.grap";
        view = std::make_unique<CPelmonView>(station, doc, boxes, lines);
        view->resize(800, 600);
    }
    void Open(const graphics::DrawObjectList& objects, Color background = 0xFFFFFF)
    {
        WritePicture(station.station.configuration.firstPicture, objects, background);
        view->OpenConfiguredPictures();
    }
    // A DI point of the station whose state the test sets.
    StationPoint& DigitalPoint(int number)
    {
        AddPoint(station.station.state.database.listDataDI, number);
        station.station.state.points.Load(station.station.state.database);
        return *station.station.state.points.Find(PointKind::DI, number);
    }
    // The window showing `picture` on `background` after `refreshes` refreshes that follow its
    // full paint, `prepare` given the objects as opened.
    QImage Refreshed(const graphics::DrawObjectList& picture, Color background, int refreshes,
                     const std::function<void(const graphics::DrawObjectList&)>& prepare = {})
    {
        Open(picture, background);
        if (prepare)
            prepare(doc.GetObjectList());
        view->OnDraw();
        for (int i = 0; i < refreshes; ++i)
            view->Refresh();
        return view->Grab().copy();
    }
    // The station, on line, goes off line for a few refreshes and comes back for `ticks` refreshes:
    // the off-line refreshes change the window, and back on line every pixel is as in the window
    // repainted whole (the picture and the on-line texts alone).
    void ExpectBackOnLineAsRepaintedWhole(std::int32_t& online, int ticks)
    {
        online = 0;
        for (int tick = 0; tick < kOffLineTicks; ++tick)
            view->Refresh();
        const QImage offLine = view->Grab().copy();
        online = 1;
        for (int tick = 0; tick < ticks; ++tick)
            view->Refresh();
        const QImage backOnLine = view->Grab().copy();
        view->OnDraw();
        view->Refresh();
        const QImage fresh = view->Grab();
        ASSERT_GT(DifferingPixels(offLine, fresh).count, 0);
        const auto left = DifferingPixels(backOnLine, fresh);
        EXPECT_EQ(left.count, 0) << "from " << left.x << "," << left.y;
    }
};

template <class T>
std::shared_ptr<T> At(int typeCode, int left, int top, int right, int bottom)
{
    return Placed<T>(typeCode, CRect{left, top, right, bottom}, 0xFFFFFF);
}

std::shared_ptr<CQVButton> Button(int actionKind, int left, int top)
{
    auto b = At<CQVButton>(code::CQVButton, left, top, left + 80, top + 30);
    b->actionKind = actionKind;
    b->pictureName = "unit.grap";
    b->windowName = "pump.wnd";
    b->program = "calc";
    b->command.text = "MDS 1";
    return b;
}

std::shared_ptr<CCondPopDlg> Trigger(int diPoint, const std::string& window)
{
    auto t = At<CCondPopDlg>(code::CCondPopDlg, 0, 0, 10, 10);
    t->pointKind = static_cast<int>(PointKind::DI);
    t->pointNumber = diPoint;
    t->condition = 1;
    t->windowName = window;
    t->windowRect = CRect{100, 100, 300, 250};
    return t;
}

// Actions that open plain widgets as pop-up windows and remember what they were asked.
class CountingActions : public ViewActions {
public:
    std::vector<PopupRequest>* requests;
    explicit CountingActions(std::vector<PopupRequest>* r) : requests(r) {}
    QWidget* CreatePopupWindow(CPelmonView&, const PopupRequest& r) override
    {
        requests->push_back(r);
        return new QWidget;
    }
};

bool AllOf(const QImage& image, const QRect& r, QRgb colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return false;
    return true;
}


TEST(PelmonDoc, StoresTheFixedHeaderAndReadsAppendingAndRenumbering)
{
    CPelmonDoc doc;
    {
        // Loading a header with background 0x123456 and no objects keeps the colour.
        const Bytes file = Hex({1, 0, 0, 0, 0x56, 0x34, 0x12, 0, 8, 0, 0, 0, 1, 'x', 0, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0,
                                0, 1, 'y', 0, 0});
        CArchive ar(file, &StationClassRegistry(), "empty.grap");
        doc.Serialize(ar);
        EXPECT_EQ(doc.BackColour(), 0x123456u);
    }
    // What the document writes: marker 1, the colour, level 8, "总貌图" (GBK), 100, 100, index 10,
    // "总貌图", then the empty list.
    const Bytes expected = Hex({1,    0,    0,    0,    0x56, 0x34, 0x12, 0,    8,    0,    0,    0,    6,
                                0xD7, 0xDC, 0xC3, 0xB2, 0xCD, 0xBC, 100,  0,    0,    0,    100,  0,    0,
                                0,    10,   0,    0,    0,    6,    0xD7, 0xDC, 0xC3, 0xB2, 0xCD, 0xBC, 0,    0});
    EXPECT_EQ(doc.StoreFirstPicture(), expected);

    // Two objects in the document, a file of three: five, numbered 0 to 4.
    graphics::DrawObjectList three = {At<CData>(code::CData, 0, 0, 10, 10), At<CData>(code::CData, 0, 0, 10, 10),
                                      At<CData>(code::CData, 0, 0, 10, 10)};
    for (auto& o : three)
        o->index = 77;
    graphics::PictureHeader header;
    header.properties.backColour = 0xABCDEF;
    const Bytes file = graphics::StorePicture(header, three);
    doc.GetObjectList() = {At<CData>(code::CData, 0, 0, 10, 10), At<CData>(code::CData, 0, 0, 10, 10)};
    {
        CArchive ar(file, &StationClassRegistry(), "three.grap");
        doc.Serialize(ar);
    }
    ASSERT_EQ(doc.GetObjectList().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(doc.GetObjectList()[i]->index, static_cast<int>(i));
    EXPECT_EQ(doc.BackColour(), 0xABCDEFu);

    // A record cut short: the archive's failure, and the document as it was.
    const Bytes cut(file.begin(), file.end() - 7);
    CArchive ar(cut, &StationClassRegistry(), "cut.grap");
    EXPECT_THROW(doc.Serialize(ar), ArchiveError);
    EXPECT_EQ(doc.GetObjectList().size(), 5u);
    EXPECT_EQ(doc.BackColour(), 0xABCDEFu);
}

TEST_F(ViewFixture, ANewPictureReleasesEveryObjectOfTheOldOnce)
{
    auto inner = At<CData>(code::CData, 0, 0, 10, 10);
    auto group = std::make_shared<CGroup>();
    ASSERT_TRUE(group->TakeMembers({inner}, CRect{0, 0, 50, 50}, 0xFFFFFF));
    auto trigger = Trigger(1, "w.wnd");
    auto digit = At<CSevernNumPipe>(code::CSevernNumPipe, 0, 0, 20, 40);
    Open({group, trigger, digit, Button(graphics::action::Picture, 10, 10)});
    std::vector<std::weak_ptr<graphics::CDraw>> old;
    for (const auto& o : doc.GetObjectList())
        old.push_back(o);
    old.push_back(std::dynamic_pointer_cast<CGroup>(doc.GetObjectList()[0])->members[0]);
    group.reset();
    inner.reset();
    trigger.reset();
    digit.reset();
    Open({At<CData>(code::CData, 0, 0, 10, 10)});
    for (std::size_t i = 0; i < old.size(); ++i)
        EXPECT_TRUE(old[i].expired()) << i;
    EXPECT_EQ(doc.GetObjectList().size(), 1u);
}

TEST_F(ViewFixture, EveryStationClassLoadsAndADamagedPictureIsRefusedNamingTheFile)
{
    // The two sample pictures, and one object of each class they leave out.
    graphics::DrawObjectList sample = SamplePicture();
    for (const auto& o : DisplaySamplePicture())
        sample.push_back(o);
    for (const CRuntimeClass* c : StationClasses()) {
        const bool present = std::any_of(sample.begin(), sample.end(), [c](const auto& o) {
            return std::string(o->GetRuntimeClass()->m_lpszClassName) == c->m_lpszClassName;
        });
        if (!present)
            sample.push_back(std::dynamic_pointer_cast<graphics::CDraw>(c->m_pfnCreateSharedObject()));
    }
    Open(sample, 0x404040);
    ASSERT_TRUE(boxes.messages.empty());
    const auto& objects = doc.GetObjectList();
    ASSERT_EQ(objects.size(), sample.size());
    std::set<std::string> classes;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->index, static_cast<int>(i));
        EXPECT_EQ(objects[i]->backColour, 0x404040u);
        EXPECT_NE(AsStationObject(*objects[i]), nullptr) << objects[i]->GetRuntimeClass()->m_lpszClassName;
        classes.insert(objects[i]->GetRuntimeClass()->m_lpszClassName);
    }
    for (const CRuntimeClass* c : StationClasses()) {
        if (std::string(c->m_lpszClassName) != "CDraw") {
            EXPECT_TRUE(classes.contains(c->m_lpszClassName)) << c->m_lpszClassName;
        }
    }
    EXPECT_EQ(view->BackColour(), 0x404040u);
    EXPECT_EQ(doc.Title(), "start.grap");
    EXPECT_TRUE(view->PicturesOpened());

    // A picture whose last record is cut: refused with the file named, the shown one kept.
    const Bytes whole = readFile(station.station.configuration.firstPicture);
    const auto damaged = folder.path() / "damaged.grap";
    writeFileAtomic(damaged, ByteView(whole.data(), whole.size() - 5));
    station.station.configuration.firstPicture = damaged;
    view->OpenConfiguredPictures();
    // The message opens after the command, from the event loop.
    EXPECT_FALSE(boxes.saw(kNoFirstPicture));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(boxes.saw(kNoFirstPicture));
    EXPECT_TRUE(lines.sawContaining("damaged.grap"));
    EXPECT_EQ(doc.GetObjectList().size(), sample.size());
    EXPECT_EQ(doc.Title(), "start.grap");
}

TEST_F(ViewFixture, AlarmListAndDigitsAreLeftToTheFirstRefresh)
{
    auto alarm = At<CAlarm>(code::CAlarm, 20, 20, 300, 200);
    alarm->backgroundColour = 0; // black on the white picture
    auto digit = At<CSevernNumPipe>(graphics::type_code::CSevernNumPipe, 400, 20, 440, 90);
    Open({alarm, digit});
    view->OnDraw();
    const QImage painted = view->Grab();
    EXPECT_TRUE(AllOf(painted, QRect(21, 21, 278, 178), qRgb(255, 255, 255)));
    EXPECT_TRUE(AllOf(painted, QRect(401, 21, 38, 68), qRgb(255, 255, 255)));
    EXPECT_TRUE(view->TimerRunning(kRepaintTimer)); // the refresh follows the paint

    view->OnTimer(kRepaintTimer);
    EXPECT_FALSE(view->TimerRunning(kRepaintTimer));
    const QImage refreshed = view->Grab();
    EXPECT_FALSE(AllOf(refreshed, QRect(21, 21, 278, 178), qRgb(255, 255, 255)));
    EXPECT_FALSE(AllOf(refreshed, QRect(401, 21, 38, 68), qRgb(255, 255, 255)));
}

TEST_F(ViewFixture, BackOnLineTheDisplaysLeaveNothingOfTheirOffLineTexts)
{
    // A numeric display of AI 3 on a black box and a switch of DI 1 on its state's box, both of
    // station 1, whose point names (shown off line) are far longer than the value and the state.
    auto value = At<CData>(code::CData, 0, 0, 0, 0);
    SetLongOffLineValue(*value, {230, 98}, 3);
    auto state = At<CSwitch>(code::CSwitch, 0, 0, 0, 0);
    SetLongOffLineSwitch(*state, {540, 58}, 1);
    DigitalPoint(1);
    AddPoint(station.station.state.database.listDataAI, 3);
    station.station.state.points.Load(station.station.state.database);
    station.station.state.points.Find(PointKind::AI, 3)->live.value = 12.5;
    StationStatusRecord& status = station.station.state.tables.statusRecords[1];
    Open({value, state});
    view->OnDraw();
    status.online = 1;
    view->Refresh();
    ExpectBackOnLineAsRepaintedWhole(status.online, 1);
}

TEST_F(ViewFixture, BackOnLineTheDisplaysGiveTheirOffLineAreaBackToThePicture)
{
    DigitalPoint(1);
    AddPoint(station.station.state.database.listDataAI, 1);
    station.station.state.points.Load(station.station.state.database);
    station.station.state.points.Find(PointKind::AI, 1)->live.value = 12.5;
    std::int32_t& online = station.station.state.tables.statusRecords[1].online;
    online = 1;
    const auto picture = [](const CRect& cell) {
        return DisplaysOnAPanel<CSolidRect, CSwitch, CData, CText>(cell, 0xFFFFFF);
    };
    // The value's cell on line.
    Open(picture({}));
    view->OnDraw();
    view->Refresh();
    const CRect cell = doc.GetObjectList()[2]->position;
    ASSERT_GT(cell.right - cell.left, 10);
    Open(picture(cell));
    view->OnDraw();
    view->Refresh();
    view->Refresh();
    ExpectBackOnLineAsRepaintedWhole(online, 3);
}

constexpr Color kDark = Rgb(0, 40, 64);

// A transparent white text of 宋体 at `at` on the dark picture (downward where `downward`).
std::shared_ptr<CText> DarkLabel(CPoint at, const std::string& text, bool downward = false)
{
    auto t = Placed<CText>(code::CText, {at.x, at.y, at.x + 160, at.y + 20}, kDark);
    t->text = text;
    t->fontChosen = 1;
    t->font.height = 18;
    t->font.escapement = downward ? 2700 : 0;
    t->faceName = "宋体";
    t->textColour = Rgb(255, 255, 255);
    t->transparent = 1;
    return t;
}

// A panel that every refresh draws again (its fill follows an analog value by bands).
std::shared_ptr<CSolidRect> RedrawnPanel(const CRect& r)
{
    auto p = Placed<CSolidRect>(code::CSolidRect, r, kDark);
    p->linkKind = 0;
    p->fillColour = p->borderColour = Rgb(0, 64, 160);
    p->fillRangeOn = 1;
    for (std::size_t i = 0; i < 5; ++i)
        p->fillRanges[i] = {Rgb(0, 64, 160), 100.0 * static_cast<double>(i + 1), 0};
    return p;
}

// The fixed texts of a picture by their place in the list, given an alarm flag.
void SetAlarmFlags(const graphics::DrawObjectList& objects, std::initializer_list<std::pair<std::size_t, int>> flags)
{
    for (const auto& [place, flag] : flags)
        AsStationObject(*objects.at(place))->alarmFlag = flag;
}

TEST_F(ViewFixture, FixedTextsLeaveThePixelsOfOneDrawingAfterManyRefreshes)
{
    // Transparent texts in each alarm colour, one downward, one on a panel that every refresh
    // draws again, and the sample's title, on the dark picture.
    const graphics::DrawObjectList picture{
        DarkLabel({20, 16}, "给水系统 一号站"), DarkLabel({20, 60}, "给水泵出口压力 MPa"),
        DarkLabel({20, 100}, "汽包水位 mm"),     RedrawnPanel({300, 50, 560, 160}),
        DarkLabel({320, 90}, "给水流量 t/h"),    DarkLabel({700, 20}, "一号站", true)};
    const auto flags = [](const graphics::DrawObjectList& objects) { SetAlarmFlags(objects, {{1, 1}, {2, 2}}); };
    const QImage many = Refreshed(picture, kDark, 30, flags);
    const QImage once = Refreshed(picture, kDark, 1, flags);
    const auto left = DifferingPixels(many, once);
    EXPECT_EQ(left.count, 0) << "from " << left.x << "," << left.y;
    // The title's glyphs stand in white, those of the alarm colours in red and blue.
    const auto has = [&once](const QRect& r, auto test) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (test(once.pixel(x, y)))
                    return true;
        return false;
    };
    EXPECT_TRUE(has(QRect(20, 16, 140, 20), [](QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }));
    EXPECT_TRUE(has(QRect(20, 60, 140, 20), [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60; }));
    EXPECT_TRUE(has(QRect(20, 100, 100, 20), [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60; }));
}

TEST_F(ViewFixture, AFixedTextWhoseAlarmColourChangesIsDrawnInTheNewColour)
{
    const graphics::DrawObjectList picture{DarkLabel({20, 16}, "给水系统 一号站"), RedrawnPanel({300, 50, 560, 160}),
                                           DarkLabel({320, 90}, "给水流量 t/h")};
    for (const int flag : {1, 2}) {
        Open(picture, kDark);
        view->OnDraw();
        for (int i = 0; i < 5; ++i)
            view->Refresh();
        SetAlarmFlags(doc.GetObjectList(), {{0, flag}, {2, flag}});
        for (int i = 0; i < 5; ++i)
            view->Refresh();
        const QImage changed = view->Grab().copy();
        const QImage fresh = Refreshed(picture, kDark, 1, [flag](const graphics::DrawObjectList& objects) {
            SetAlarmFlags(objects, {{0, flag}, {2, flag}});
        });
        const auto left = DifferingPixels(changed, fresh);
        EXPECT_EQ(left.count, 0) << flag << ": from " << left.x << "," << left.y;
        ASSERT_GT(DifferingPixels(changed, Refreshed(picture, kDark, 1)).count, 0) << flag;
    }
}

TEST_F(ViewFixture, TheTextsOfAGroupLeaveThePixelsOfOneDrawingAfterManyRefreshes)
{
    // A group redrawn at every refresh (a state fill whose condition never holds) and a blinking
    // group, both of a line and a transparent text, on the dark picture; the blinking group shows
    // its members after an odd count of refreshes.
    const auto group = [](int top, bool blinking) {
        auto line = std::make_shared<CLine>();
        line->typeCode = code::CLine;
        line->position = {20, top + 24, 200, top + 24};
        line->backColour = kDark;
        line->start = {20, top + 24};
        line->end = {200, top + 24};
        line->lineColours[0] = Rgb(255, 255, 0);
        auto g = std::make_shared<CGroup>();
        g->TakeMembers({line, DarkLabel({20, top}, "给水泵 启动指令")}, {20, top, 200, top + 26}, kDark);
        g->typeCode = code::CGroup;
        g->station = 1;
        if (blinking) {
            g->linkKind = 1;
            g->blink = 1;
            g->blinkState = 0;
        } else {
            g->hideOn = 1;
            g->hideThreshold = 1.0e9;
        }
        return g;
    };
    const graphics::DrawObjectList picture{group(20, false), group(80, true)};
    const QImage many = Refreshed(picture, kDark, 31);
    const QImage once = Refreshed(picture, kDark, 1);
    const auto left = DifferingPixels(many, once);
    EXPECT_EQ(left.count, 0) << "from " << left.x << "," << left.y;
}

TEST_F(ViewFixture, RightClickMenus)
{
    auto data = At<CData>(code::CData, 10, 10, 100, 40);
    Open({data, Button(graphics::action::Picture, 10, 100), Button(graphics::action::Window, 10, 150),
          Button(graphics::action::Program, 10, 200), Button(graphics::action::Command, 10, 250),
          Button(graphics::action::Silence, 10, 300)});
    struct Case {
        QPoint at;
        ContextMenuChoice::Kind kind;
        std::string label;
    };
    const Case cases[] = {
        {{500, 500}, ContextMenuChoice::Kind::Picture, ""},
        {{20, 20}, ContextMenuChoice::Kind::None, ""},
        {{20, 110}, ContextMenuChoice::Kind::Button, "切换底图 unit.grap"},
        {{20, 160}, ContextMenuChoice::Kind::Button, "弹出窗口 pump.wnd"},
        {{20, 210}, ContextMenuChoice::Kind::Button, "执行程序 calc"},
        {{20, 260}, ContextMenuChoice::Kind::Button, "DPU操作 MDS 1"},
        {{20, 310}, ContextMenuChoice::Kind::Picture, ""}, // kind 5: the picture menu
    };
    for (const Case& c : cases) {
        const ContextMenuChoice got = view->ContextMenuAt(c.at);
        EXPECT_EQ(got.kind, c.kind) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(got.label, c.label);
    }
    EXPECT_EQ(view->BuildContextMenu({20, 20}, view.get()), nullptr);

    // Menu 135 with its items in order; menu 141 with its one item.
    std::unique_ptr<QMenu> picture(view->BuildContextMenu({500, 500}, view.get()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->title(), QString("弹出菜单"));
    const std::vector<std::pair<int, QString>> expected = {
        {32786, "上一页"}, {32787, "下一页"}, {32781, "导航图"}, {32776, "底图浏览"}, {32780, "返回前页"},
        {32774, "画面刷新"}, {-1, ""}, {32785, "启动"}, {32777, "报警"}, {32778, "自检"}, {32779, "趋势"},
        {32783, "数据库"}, {32784, "DOVO图"}, {-1, ""}, {57607, "打印"}, {-1, ""}, {32788, "快捷键"}};
    const QList<QAction*> items = picture->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* a = items[static_cast<qsizetype>(i)];
        if (expected[i].first < 0) {
            EXPECT_TRUE(a->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(a->data().toInt(), expected[i].first);
        EXPECT_EQ(a->text(), expected[i].second);
    }
    std::unique_ptr<QMenu> button(view->BuildContextMenu({20, 210}, view.get()));
    ASSERT_TRUE(button);
    ASSERT_EQ(button->actions().size(), 1);
    EXPECT_EQ(button->actions()[0]->text(), QString("执行程序 calc"));
    EXPECT_EQ(button->actions()[0]->data().toInt(), 32782);
}

TEST_F(ViewFixture, HandOverActingObjectsOfBothPictures)
{
    station.station.configuration.twoPictureMode = true;
    auto hot = At<CHot>(code::CHot, 10, 400, 90, 430);
    hot->actionKind = graphics::action::Acknowledge; // hot spots act for 0 to 4 only
    WritePicture(station.station.configuration.secondPicture, {Button(graphics::action::Command, 200, 10),
                                                                  Button(graphics::action::Acknowledge, 200, 100)});
    Open({Button(graphics::action::Acknowledge, 10, 10), Button(graphics::action::None, 10, 100), hot});
    struct Case {
        QPoint at;
        bool hand;
    };
    const Case cases[] = {{{20, 20}, true},  {{20, 110}, false}, {{20, 410}, false},
                          {{210, 20}, false}, {{210, 110}, true}, {{600, 500}, false}};
    for (const Case& c : cases) {
        view->OnMouseMove(c.at);
        EXPECT_EQ(view->HandCursor(), c.hand) << c.at.x() << "," << c.at.y();
    }
}

// A whole paint draws a moving object where its tick does: from the first refresh on, whole paints
// and refreshes in turn leave no copy at its own rectangle (before it, the value stored in the
// picture puts it there), and 30 refreshes leave the pixels of one after a whole paint.
TEST_F(ViewFixture, MovingObjectsAreNeverDrawnAtTheirOwnRectangles)
{
    AddPoint(station.station.state.database.listDataAI, 3);
    station.station.state.points.Load(station.station.state.database);
    station.station.state.points.Find(PointKind::AI, 3)->live.value = 50.0;
    Open(MovingShapes<CFoldLine, CSolEllipse, CSolidRect, CSolPolygon, CMyBitmap>(0, 3, 0xFFFFFF));
    const auto same = [](const CRect& r) { return r; };
    for (int round = 0; round < 3; ++round) {
        view->OnDraw();
        if (round > 0)
            EXPECT_EQ(MoversGoneFromHome(view->Grab(), 0xFFFFFF, same), "") << "whole paint " << round;
        view->Refresh();
        EXPECT_EQ(MoversGoneFromHome(view->Grab(), 0xFFFFFF, same), "") << "refresh " << round;
    }
    // The value moves them on: the refresh takes them along, and a whole paint shows them there.
    station.station.state.points.Find(PointKind::AI, 3)->live.value = 75.0;
    for (int i = 0; i < 30; ++i)
        view->Refresh();
    const QImage many = view->Grab().copy();
    view->OnDraw();
    view->Refresh();
    const auto left = DifferingPixels(many, view->Grab());
    EXPECT_EQ(left.count, 0) << "from " << left.x << "," << left.y;
    EXPECT_EQ(MoversGoneFromHome(many, 0xFFFFFF, same), "");
}

TEST_F(ViewFixture, ConditionPopupsAndTheOpenList)
{
    std::vector<PopupRequest> requests;
    view->SetViewActions(std::make_unique<CountingActions>(&requests));
    graphics::DrawObjectList objects;
    for (int i = 0; i < 11; ++i)
        objects.push_back(Trigger(1, "w" + std::to_string(i) + ".wnd"));
    StationPoint& di = DigitalPoint(1);
    Open(objects);

    // The point goes to 1: ten windows open, the eleventh is refused with the message.
    view->Refresh();
    di.live.state = 1;
    view->Refresh();
    ASSERT_EQ(view->PopupCount(), 10);
    EXPECT_FALSE(boxes.saw(kTooManyPopups)) << "not within the tick";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(boxes.saw(kTooManyPopups));
    EXPECT_TRUE(view->PopupTriggered());
    ASSERT_EQ(requests.size(), 10u);
    EXPECT_EQ(requests[3].fileName, "w3.wnd");
    EXPECT_EQ(requests[3].title, "w3");
    EXPECT_EQ(requests[3].objectIndex, 3);
    EXPECT_EQ(requests[3].windowFile, folder.path() / "w3.wnd");
    EXPECT_EQ(requests[3].rect, (CRect{100, 100, 300, 250}));
    auto* third = dynamic_cast<CCondPopDlg*>(doc.GetObjectList()[3].get());
    EXPECT_EQ(third->windowOpen, 1);

    // A close of an index without a window changes nothing; the close of window 3 frees it.
    view->OnPopupClosed(42);
    EXPECT_EQ(view->PopupCount(), 10);
    const QPointer<QWidget> window3 = view->OpenPopups()[3].window;
    view->PostPopupClosed(3);
    EXPECT_EQ(view->PopupCount(), 10); // queued: handled in the event loop
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->PopupCount() == 9; }, 5000));
    EXPECT_EQ(third->windowOpen, 0);
    EXPECT_EQ(view->OpenPopups()[3].objectIndex, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window3.isNull(); }, 5000));
}

// A refresh whose condition pop-up is refused still samples the curve copies, so that their
// histories keep time.
TEST_F(ViewFixture, ARefusedPopupLeavesTheCurveSamplesToTheirTicks)
{
    std::vector<PopupRequest> requests;
    view->SetViewActions(std::make_unique<CountingActions>(&requests));
    graphics::DrawObjectList objects;
    for (int i = 0; i < 11; ++i)
        objects.push_back(Trigger(1, "w" + std::to_string(i) + ".wnd"));
    auto trend = At<CNewRtCurve>(code::CNewRtCurve, 100, 100, 500, 400);
    trend->sampleDivider = 4;
    objects.push_back(trend);
    StationPoint& di = DigitalPoint(1);
    Open(objects);
    ASSERT_EQ(station.curves.trendCount(), 1);
    view->Refresh();
    const int before = station.curves.trend(0).tickCounter;
    di.live.state = 1;
    view->Refresh();
    ASSERT_EQ(view->PopupCount(), 10);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(boxes.saw(kTooManyPopups));
    EXPECT_EQ(station.curves.trend(0).tickCounter, before + 1);
}

TEST_F(ViewFixture, TheSecondPictureIsAnimatedByChance)
{
    station.station.configuration.twoPictureMode = true;
    auto data = At<CData>(code::CData, 10, 10, 100, 40);
    WritePicture(station.station.configuration.secondPicture, {data});
    Open({});
    int n = 0;
    const int draws[] = {0, 32767, 10000, 25000};
    view->SetRandomSource([&] { return draws[n++ % 4]; });
    auto& shown = *doc.GetSecondObjectList()[0];
    std::vector<float> values;
    for (int i = 0; i < 4; ++i) {
        view->Refresh();
        values.push_back(shown.value);
        EXPECT_GE(shown.value, 0.0f);
        EXPECT_LE(shown.value, 1.6f);
    }
    EXPECT_FLOAT_EQ(values[0], 0.0f);
    EXPECT_FLOAT_EQ(values[1], 1.6f);
    EXPECT_EQ(AsStationObject(shown)->digitalState, 1); // 25000 * 1.6 / 32767 > 1
    EXPECT_NE(values[2], values[3]);
}

TEST_F(ViewFixture, ASecondPictureThatCannotBeOpenedLeavesTheFirst)
{
    station.station.configuration.twoPictureMode = true;
    Open({Button(graphics::action::Picture, 10, 10)});
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(boxes.saw(kNoSecondPicture));
    EXPECT_EQ(doc.GetObjectList().size(), 1u);
    EXPECT_TRUE(doc.GetSecondObjectList().empty());
}

} // namespace
