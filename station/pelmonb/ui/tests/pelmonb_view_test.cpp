// PelmonB's picture document and view offscreen on a temporary project, the points written as the
// live-value writer writes them and brought in by the frame's scan: the mapping of pictures, menu
// pictures and zoom, the count of open pictures, a damaged picture refused, the live update of a
// bar and a trend, the pressed button's frame, the conditional pop-up through the opener hook (and
// through a real window, opening again once that window is closed), and
// the look-ups' results for what the station does not hold, the value displays coming back on
// line after their station was off, the sample's button captions inside their buttons at every
// zoom, the picture's background given to its objects however it comes in, the design extent's
// font width of the button captions, and moving objects that no whole paint draws at their own
// rectangles, at every scale.
#include "graphics/model/type_codes.h"
#include "station/pelmonb/objects/bar.h"
#include "station/pelmonb/objects/clock.h"
#include "station/pelmonb/objects/cond_pop.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/fold_line.h"
#include "station/pelmonb/objects/my_bitmap.h"
#include "station/pelmonb/objects/sol_ellipse.h"
#include "station/pelmonb/objects/sol_polygon.h"
#include "station/pelmonb/objects/group.h"
#include "station/pelmonb/objects/line.h"
#include "station/pelmonb/objects/pointer.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/objects/solid_rect.h"
#include "station/pelmonb/objects/switch.h"
#include "station/pelmonb/objects/text.h"
#include "station/pelmonb/objects/trend_curve.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"
#include "platform/file/file.h"
#include "sample_plant/pictures/sample_pictures.h"
#include "station/commands/command_clock.h"
#include "station/commands/command_link.h"
#include "station/objects/testing/canvas_difference.h"
#include "station/objects/testing/moving_shapes.h"
#include "station/objects/testing/off_line_displays.h"
#include "station/objects/testing/off_line_marks.h"
#include "station/pelmonb/popups/popup_action_dlg.h"
#include "station/pelmonb/ui/view_action_windows.h"

#include <QImage>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace dcs::station::pelmonb {
namespace {

namespace code = graphics::type_code;
using test::PelmonViewFixture;

constexpr Color kBack = 0x404040;
constexpr Color kBarColour = Rgb(0, 160, 0);

Color pixel(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return Rgb(qRed(c), qGreen(c), qBlue(c));
}

template <class T>
std::shared_ptr<T> make(int typeCode, const CRect& r)
{
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->shapeRect = r;
    o->position = r;
    o->backColour = kBack;
    o->station = 1;
    return o;
}

std::shared_ptr<CBar> bar(const CRect& r)
{
    auto b = make<CBar>(code::CBar, r);
    b->barColour = kBarColour;
    b->backgroundColour = 0xFFFFFF;
    b->minValue = 0.0;
    b->maxValue = 100.0;
    b->pointKind = 0;
    b->pointNumber = 1;
    return b;
}

TEST(PelmonBView, MapsPictureMenuPictureAndZoomRectangle)
{
    // Pictures 1000 x 800, the menu picture 1000 x 100 (TestLayout).
    struct Case {
        const char* what;
        QSize client;
        bool menu;
        int zoom;
        CRect visible;
        CRect logical;
        CRect device;
    } cases[] = {
        {"whole picture, half size", {500, 400}, false, 0, {}, {100, 100, 200, 300}, {50, 50, 100, 150}},
        {"whole picture, edges swapped", {500, 400}, false, 0, {}, {200, 300, 100, 100}, {50, 50, 100, 150}},
        {"menu picture keeps its own extent", {500, 100}, true, 0, {}, {100, 10, 200, 50}, {50, 10, 100, 50}},
        {"zoomed: the visible rectangle fills the window", {500, 400}, false, 1, {100, 100, 350, 300},
         {100, 100, 200, 300}, {0, 0, 200, 400}},
    };
    for (const auto& c : cases) {
        PelmonViewFixture f;
        f.WritePicture("p.grap", {});
        CPelmonBView& view = f.Open("p.grap", c.client, c.menu);
        view.m_zoomState = c.zoom;
        view.m_visibleRect = c.visible;
        CRect r = c.logical;
        view.LogicalToDeviceRect(r);
        EXPECT_EQ(r, c.device) << c.what;
    }
}

TEST(PelmonBView, PaintsBackgroundAndLeavesAlarmListToTheTick)
{
    PelmonViewFixture f;
    f.WritePicture("p.grap", {bar({100, 100, 200, 700})}, Rgb(10, 20, 30));
    CPelmonBView& view = f.Open("p.grap", {500, 400});
    view.repaint();
    const QImage image = view.Grab();
    EXPECT_EQ(pixel(image, 300, 300), Rgb(10, 20, 30));
    EXPECT_EQ(view.m_backColour, Rgb(10, 20, 30));
}

TEST(PelmonBView, BarFollowsTheScannedValue)
{
    PelmonViewFixture f;
    f.WritePicture("p.grap", {bar({100, 100, 200, 700})});
    CPelmonBView& view = f.Open("p.grap", {500, 400});
    view.repaint();
    f.Write(PointKind::AI, 1, 0, 10.0);
    f.Tick();
    // The bar spans device rows 50..350; at 10 % only the bottom tenth is filled.
    EXPECT_NE(pixel(view.Grab(), 75, 100), kBarColour);
    EXPECT_EQ(pixel(view.Grab(), 75, 345), kBarColour);
    f.Write(PointKind::AI, 1, 0, 90.0);
    f.Tick();
    EXPECT_EQ(pixel(view.Grab(), 75, 100), kBarColour);
}

TEST(PelmonBView, TrendWithDividerFourRedrawsEveryFourthTick)
{
    PelmonViewFixture f;
    auto trend = make<CNewRtCurve>(code::CNewRtCurve, {100, 100, 900, 700});
    trend->sampleDivider = 4;
    trend->trendPens[0].enabled = 1;
    trend->trendPens[0].colour = Rgb(255, 255, 0);
    trend->trendPens[0].point = {1, 1, 0, "AI1"};
    trend->trendPens[0].low = 0;
    trend->trendPens[0].high = 100;
    f.WritePicture("p.grap", {trend});
    CPelmonBView& view = f.Open("p.grap", {500, 400});
    view.repaint();
    std::vector<int> changed;
    QImage before = view.Grab();
    for (int tick = 1; tick <= 8; ++tick) {
        f.Write(PointKind::AI, 1, 0, 10.0 * tick);
        f.Tick();
        const QImage after = view.Grab();
        if (after != before)
            changed.push_back(tick);
        before = after;
    }
    EXPECT_EQ(changed, (std::vector<int>{4, 8}));
}

TEST(PelmonBView, PressedButtonKeepsItsRedFrameAfterARepaint)
{
    PelmonViewFixture f;
    f.WritePicture("p.grap", {make<CQVButton>(code::CQVButton, {200, 200, 400, 300})});
    CPelmonBView& view = f.Open("p.grap", {500, 400});
    auto& button = dynamic_cast<CQVButton&>(*view.GetDocument().GetObjectList().front());
    button.pressed = 1;
    for (int paint = 0; paint < 2; ++paint) {
        view.Invalidate();
        view.repaint();
        // Device rectangle (100, 100, 200, 150): its outline in red, two pixels wide.
        EXPECT_EQ(pixel(view.Grab(), 100, 120), Rgb(255, 0, 0)) << paint;
        EXPECT_EQ(pixel(view.Grab(), 150, 100), Rgb(255, 0, 0)) << paint;
    }
    button.pressed = 0;
    view.Invalidate();
    view.repaint();
    EXPECT_NE(pixel(view.Grab(), 100, 120), Rgb(255, 0, 0));
}

// A switch of DI 1 and a data value of AI 1, both on opaque boxes, whose texts off line (the point
// name, the caption) are far longer than on line, and a pointer of AI 1 (at rest at the minimum
// while off line).
graphics::DrawObjectList OffLineDisplaysPicture()
{
    auto s = make<CSwitch>(code::CSwitch, {});
    station::test::SetLongOffLineSwitch(*s, {540, 58}, 1);
    auto d = make<CData>(code::CData, {});
    station::test::SetLongOffLineValue(*d, {231, 98}, 1);
    auto p = make<CPointer>(code::CPointer, {441, 101, 453, 121});
    p->pointKind = 0;
    p->pointNumber = 1;
    p->direction = 2;
    p->travel = 150;
    p->colour = Rgb(255, 230, 0);
    p->minValue = 0.0;
    p->maxValue = 100.0;
    return {s, d, p};
}

TEST(PelmonBView, BackOnLineTheDisplaysLeaveNothingOfWhatTheyShowedOffLine)
{
    // Window sizes that show the picture at half size and zoomed by 1.1 and by 1.27.
    for (const QSize client : {QSize(500, 400), QSize(1100, 880), QSize(1270, 1016)}) {
        PelmonViewFixture f;
        f.WritePicture("p.grap", OffLineDisplaysPicture());
        CPelmonBView& view = f.Open("p.grap", client);
        view.repaint();
        f.Write(PointKind::AI, 1, 0, 12.5);
        f.Tick();
        f.station.state.tables.statusRecords[1].online = 0;
        for (int tick = 0; tick < station::test::kOffLineTicks; ++tick)
            f.Tick();
        const QImage offLine = view.Grab().copy();
        f.station.state.tables.statusRecords[1].online = 1;
        f.Tick();
        const QImage backOnLine = view.Grab().copy();
        // What the window shows once repainted whole: the picture and the on-line texts alone.
        view.Invalidate();
        view.repaint();
        f.Tick();
        const QImage fresh = view.Grab();
        ASSERT_GT(station::test::DifferingPixels(offLine, fresh).count, 0) << client.width();
        const auto left = station::test::DifferingPixels(backOnLine, fresh);
        EXPECT_EQ(left.count, 0) << client.width() << ": from " << left.x << "," << left.y;
    }
}

// How a view shows its picture: the client size and the local zoom's rectangle (empty: the whole
// picture).
struct Shown {
    const char* what;
    QSize client;
    CRect zoomedTo;
};

// A view of the picture shown so.
CPelmonBView& OpenShown(PelmonViewFixture& f, const std::string& picture, const Shown& shown)
{
    CPelmonBView& view = f.Open(picture, shown.client);
    if (shown.zoomedTo.right > shown.zoomedTo.left) {
        view.m_zoomState = 1;
        view.m_visibleRect = shown.zoomedTo;
    }
    return view;
}

graphics::DrawObjectList DisplaysOnAPanel(const CRect& cell)
{
    return station::test::DisplaysOnAPanel<CSolidRect, CSwitch, CData, CText>(cell, kBack);
}

TEST(PelmonBView, BackOnLineTheDisplaysGiveTheirOffLineAreaBackToThePicture)
{
    // The value's cell on line at full size.
    CRect cell;
    {
        PelmonViewFixture f;
        f.WritePicture("p.grap", DisplaysOnAPanel({}));
        CPelmonBView& view = f.Open("p.grap", {1000, 800});
        view.repaint();
        f.Write(PointKind::AI, 1, 0, 12.5);
        f.Tick();
        cell = view.GetDocument().GetObjectList()[2]->position;
    }
    ASSERT_GT(cell.right - cell.left, 10);
    const Shown cases[] = {
        {"whole at 0.5", {500, 400}, {}},
        {"whole at 0.75", {750, 600}, {}},
        {"whole at 0.8, as at the start-up layout", {800, 640}, {}},
        {"whole at 0.9", {900, 720}, {}},
        {"whole at 0.8 across, 1.1 down", {800, 880}, {}},
        {"whole at 1", {1000, 800}, {}},
        {"whole at 1.1", {1100, 880}, {}},
        {"whole at 1.27", {1270, 1016}, {}},
        // Local zoom, the scales across and down unequal: a pen of one unit is two pixels wide
        // where the picture is shown at 1.5 across or more.
        {"zoomed 1.22 across, 1.8 down", {1000, 800}, {150, 20, 970, 464}},
        {"zoomed 1.27 across, 2 down", {1000, 800}, {150, 20, 937, 420}},
        {"zoomed 1.8 across, 1.22 down", {1000, 800}, {200, 20, 756, 676}},
        {"zoomed 1.8 across, 2.4 down", {1000, 800}, {200, 20, 756, 353}},
        {"zoomed 2 across, 1.27 down", {1000, 800}, {190, 20, 690, 650}},
        // Large factors down, as the local zoom of a maximised window gives them.
        {"zoomed 1.76 across, 3.84 down", {1000, 800}, {200, 20, 768, 228}},
        {"zoomed 1.76 across, 4.2 down", {1000, 800}, {200, 20, 768, 210}},
        {"zoomed 1.76 across, 5 down", {1000, 800}, {200, 20, 768, 180}},
        {"zoomed 1.76 across, 6.4 down", {1000, 800}, {200, 40, 768, 165}},
        {"zoomed 1.76 across, 8 down", {1000, 800}, {200, 50, 768, 150}},
        {"zoomed 1.76 across, 10 down", {1000, 800}, {200, 60, 768, 140}},
        {"zoomed 1.22 across, 10 down", {1000, 800}, {150, 60, 970, 140}},
    };
    for (const Shown& c : cases) {
        PelmonViewFixture f;
        f.WritePicture("p.grap", DisplaysOnAPanel(cell));
        f.Write(PointKind::AI, 1, 0, 12.5);
        f.Write(PointKind::DI, 1, 0, 1.0);
        std::int32_t& online = f.station.state.tables.statusRecords[1].online;
        CPelmonBView& view = OpenShown(f, "p.grap", c);
        view.repaint();
        f.Tick();
        f.Tick();
        online = 0;
        for (int tick = 0; tick < station::test::kOffLineTicks; ++tick)
            f.Tick();
        const QImage offLine = view.Grab().copy();
        online = 1;
        for (int tick = 0; tick < 3; ++tick)
            f.Tick();
        const QImage backOnLine = view.Grab().copy();
        // A window of the same picture that never saw the station off line.
        CPelmonBView& fresh = OpenShown(f, "p.grap", c);
        fresh.repaint();
        f.Tick();
        const QImage reference = fresh.Grab();
        ASSERT_GT(station::test::DifferingPixels(offLine, reference).count, 0) << c.what;
        const auto left = station::test::DifferingPixels(backOnLine, reference);
        EXPECT_EQ(left.count, 0) << c.what << ": from " << left.x << "," << left.y;
    }
}

TEST(PelmonBView, ZoomedAfterTheirStationCameBackOnLineTheDisplaysDrawAsInAFreshWindow)
{
    // The sample's start picture without its trend and alarm list (their histories differ) in a
    // maximised window; the station off line and back, then the local zoom.
    PelmonLayout layout = test::TestLayout();
    layout.pictureWidth = 1000;
    layout.pictureHeight = 600;
    graphics::DrawObjectList start;
    for (const auto& o : sample::StationStartPicture())
        if (o->typeCode != code::CNewRtCurve && o->typeCode != code::CAlarm)
            start.push_back(o);
    const Shown cases[] = {
        {"zoomed 1.76 across, 1.45 down", {989, 870}, {7, 11, 569, 611}},
        {"zoomed 1.76 across, 3.84 down", {989, 870}, {7, 11, 569, 237}},
        {"zoomed 1.76 across, 4.2 down", {989, 870}, {7, 11, 569, 218}},
        {"zoomed 1.76 across, 6 down", {989, 870}, {7, 37, 569, 182}},
        {"zoomed 1.76 across, 10 down", {989, 870}, {7, 37, 569, 124}},
    };
    for (const Shown& c : cases) {
        PelmonViewFixture f(80, layout);
        f.WritePicture("start.grap", start, Rgb(0, 40, 64));
        for (int n = 1; n <= 3; ++n)
            f.Write(PointKind::AI, n, 0, 12.5 * n);
        std::int32_t& online = f.station.state.tables.statusRecords[1].online;
        online = 1;
        CPelmonBView& view = f.Open("start.grap", c.client);
        view.repaint();
        f.Tick();
        online = 0;
        for (int tick = 0; tick < station::test::kOffLineTicks; ++tick)
            f.Tick();
        online = 1;
        f.Tick();
        view.m_zoomState = 1;
        view.m_visibleRect = c.zoomedTo;
        view.Invalidate();
        view.repaint();
        f.Tick();
        const QImage zoomed = view.Grab().copy();
        CPelmonBView& fresh = OpenShown(f, "start.grap", c);
        fresh.repaint();
        f.Tick();
        const auto left = station::test::DifferingPixels(zoomed, fresh.Grab());
        EXPECT_EQ(left.count, 0) << c.what << ": from " << left.x << "," << left.y;
    }
}

// The full repaint draws each object once, as in a window whose first repaint it is: the value
// display, drawn in the repaint's walk over what the walk has drawn before it, gives nothing back
// (transparent labels before and after it are drawn by the walk alone), also as a member of a
// group with the panel under it.
TEST(PelmonBView, AFullRepaintDrawsEachObjectUnderATransparentValueOnce)
{
    const auto panel = [] {
        auto p = make<CSolidRect>(code::CSolidRect, {200, 80, 500, 140});
        p->fillColour = p->borderColour = Rgb(0, 64, 160);
        return p;
    };
    const auto value = [] {
        auto v = make<CData>(code::CData, {231, 98, 241, 108});
        station::test::SetLongOffLineValue(*v, {231, 98}, 1);
        v->transparent = 1;
        return v;
    };
    const auto label = [] {
        auto l = station::test::OpaqueLabel<CText>({240, 100}, 0, kBack);
        l->transparent = 1;
        return l;
    };
    const auto group = [&] {
        auto g = std::make_shared<CGroup>();
        g->TakeMembers({panel(), value()}, {200, 80, 500, 140}, kBack);
        g->station = 1;
        return g;
    };
    const std::pair<const char*, graphics::DrawObjectList> pictures[] = {
        {"a label after the value", {panel(), value(), label()}},
        {"a label before the value", {panel(), label(), value()}},
        {"a panel and the value in one group", {group()}},
    };
    for (const auto& [what, picture] : pictures) {
        PelmonViewFixture f;
        f.WritePicture("p.grap", picture);
        f.Write(PointKind::AI, 1, 0, 12.5);
        CPelmonBView& view = f.Open("p.grap", {1000, 800});
        view.repaint();
        f.Tick();
        f.Tick();
        view.Invalidate();
        view.repaint();
        const QImage repainted = view.Grab().copy();
        CPelmonBView& fresh = f.Open("p.grap", {1000, 800});
        fresh.BindObjectValues();
        fresh.repaint();
        const auto left = station::test::DifferingPixels(repainted, fresh.Grab());
        EXPECT_EQ(left.count, 0) << what << ": from " << left.x << "," << left.y;
    }
}

// A transparent white text of 宋体 at `at` on the picture, blinking where `blinking`.
std::shared_ptr<CText> label(CPoint at, const std::string& text, bool blinking)
{
    auto t = make<CText>(code::CText, {at.x, at.y, at.x + 160, at.y + 20});
    t->text = text;
    t->fontChosen = 1;
    t->font.height = 18;
    t->faceName = "宋体";
    t->textColour = Rgb(255, 255, 255);
    t->transparent = 1;
    t->blink = blinking ? 1 : 0;
    return t;
}

// A group of a line and a transparent text that every tick draws again: blinking, or with a state
// fill whose condition never holds.
std::shared_ptr<CGroup> textGroup(int top, bool blinking)
{
    auto line = std::make_shared<CLine>();
    line->typeCode = code::CLine;
    line->position = {20, top + 24, 200, top + 24};
    line->backColour = kBack;
    line->start = {20, top + 24};
    line->end = {200, top + 24};
    line->lineColours[0] = Rgb(255, 255, 0);
    auto g = std::make_shared<CGroup>();
    g->TakeMembers({line, label({20, top}, "给水泵 启动指令", false)}, {20, top, 200, top + 26}, kBack);
    g->typeCode = code::CGroup;
    g->station = 1;
    if (blinking) {
        g->linkKind = 1;
        g->blink = 1;
    } else {
        g->hideOn = 1;
        g->hideThreshold = 1.0e9;
    }
    return g;
}

TEST(PelmonBView, BlinkingTextsAndTheTextsOfGroupsLeaveThePixelsOfOneDrawingAfterManyTicks)
{
    // Drawn at every tick: a blinking text, one on a bar, and the texts of a group with a state fill
    // and of a blinking group (which shows its members after an odd count of ticks).
    const graphics::DrawObjectList picture{label({20, 300}, "给水系统 一号站", true), bar({400, 280, 440, 500}),
                                           label({380, 380}, "汽包水位 mm", true), textGroup(20, false),
                                           textGroup(120, true)};
    const Shown cases[] = {
        {"whole at 1", {1000, 800}, {}},
        {"whole at 0.8", {800, 640}, {}},
        {"zoomed 1.76 across, 3.84 down", {1000, 800}, {10, 10, 578, 218}},
    };
    for (const Shown& c : cases) {
        PelmonViewFixture f;
        f.WritePicture("p.grap", picture);
        f.Write(PointKind::AI, 1, 0, 50.0);
        const auto shown = [&](int ticks) {
            CPelmonBView& view = OpenShown(f, "p.grap", c);
            view.repaint();
            for (int tick = 0; tick < ticks; ++tick)
                f.Tick();
            return view.Grab().copy();
        };
        const QImage many = shown(31);
        const QImage once = shown(1);
        const auto left = station::test::DifferingPixels(many, once);
        EXPECT_EQ(left.count, 0) << c.what << ": from " << left.x << "," << left.y;
    }
}

// The columns of a view's image between `device`'s top and bottom, from `device.left - reach` to
// `device.right + reach`, that hold a pixel of a red text: its first and one past its last column
// (an empty range when there is none).
std::pair<int, int> RedColumns(const QImage& image, const CRect& device, int reach)
{
    int first = image.width(), end = 0;
    for (int y = std::max(device.top, 0); y < std::min(device.bottom, image.height()); ++y)
        for (int x = std::max(device.left - reach, 0); x < std::min(device.right + reach, image.width()); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) - std::max(qGreen(c), qBlue(c)) > 60) {
                first = std::min(first, x);
                end = std::max(end, x + 1);
            }
        }
    return {first, end};
}

TEST(PelmonBView, ButtonCaptionsOfTheStartPictureStayInsideTheirButtonsAtEveryZoom)
{
    // The sample's buttons in red captions on white, in pictures of 1000 x 600 as the sample's
    // start-up layout gives them.
    PelmonLayout layout = test::TestLayout();
    layout.pictureWidth = 1000;
    layout.pictureHeight = 600;
    graphics::DrawObjectList buttons;
    for (const auto& o : sample::StationStartPicture())
        if (auto b = std::dynamic_pointer_cast<graphics::CQVButton>(o); b && o->typeCode == code::CQVButton) {
            b->textColour = Rgb(255, 0, 0);
            buttons.push_back(o);
        }
    ASSERT_GE(buttons.size(), 8u);
    const Shown cases[] = {
        {"whole at 0.8", {800, 480}, {}},
        {"whole at 1.22", {1220, 732}, {}},
        {"whole at 1.27", {1270, 762}, {}},
        // A maximised window: as wide as the picture, as high as the room above the menu.
        {"maximised, 0.99 across, 1.45 down", {989, 870}, {}},
        // Local zoom onto rectangles flatter than the window.
        {"zoomed 1.22 across, 1.8 down", {1000, 600}, {0, 100, 820, 433}},
        {"zoomed 1.27 across, 2 down", {1000, 600}, {400, 100, 1187, 400}},
    };
    for (const Shown& c : cases) {
        PelmonViewFixture f(8, layout);
        f.WritePicture("start.grap", buttons, Rgb(255, 255, 255));
        CPelmonBView& view = OpenShown(f, "start.grap", c);
        view.repaint();
        const QImage image = view.Grab();
        int seen = 0;
        for (const auto& o : view.GetDocument().GetObjectList()) {
            view.RefreshDeviceRect(*o);
            const CRect device = AsPelmonObject(*o)->deviceRect;
            if (device.right <= 0 || device.left >= c.client.width() || device.bottom <= 0 ||
                device.top >= c.client.height())
                continue; // out of the zoomed rectangle
            // Captions and their buttons apart by 10 units: 4 pixels beyond a button are its own.
            const auto [first, end] = RedColumns(image, device, 4);
            const std::string& caption = dynamic_cast<const graphics::CQVButton&>(*o).text;
            ASSERT_LT(first, end) << c.what << ": " << caption;
            EXPECT_GE(first, device.left) << c.what << ": " << caption;
            EXPECT_LE(end, device.right) << c.what << ": " << caption;
            ++seen;
        }
        EXPECT_GE(seen, 3) << c.what;
    }
}

// A conditional pop-up opening "pump.wnd" when DI 1 turns 1.
std::shared_ptr<CCondPopDlg> PumpPopup()
{
    auto pop = make<CCondPopDlg>(code::CCondPopDlg, {10, 10, 50, 50});
    pop->pointKind = 4;
    pop->pointNumber = 1;
    pop->condition = 1;
    pop->windowName = "pump.wnd";
    pop->windowRect = {300, 200, 600, 400};
    return pop;
}

// A transparent value display and clock as the editor stores them (no background colour of their
// own: black) on a white picture, in red: ticked after the picture came into the view, every pixel
// of their boxes is white or red, never the black of the stored colour.
void ExpectRedOnWhite(CPelmonBView& view, const graphics::DrawObjectList& objects, const char* how)
{
    const QImage image = view.Grab();
    for (const auto& o : objects) {
        view.RefreshDeviceRect(*o);
        const CRect r = dynamic_cast<PelmonObject&>(*o).deviceRect;
        ASSERT_GT(r.right - r.left, 4) << how;
        int red = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const QRgb c = image.pixel(x, y);
                ASSERT_EQ(qRed(c), 255) << how << " at " << x << ", " << y;
                ASSERT_EQ(qGreen(c), qBlue(c)) << how << " at " << x << ", " << y;
                red += qGreen(c) < 128 ? 1 : 0;
            }
        EXPECT_GT(red, 0) << how << ": the text is drawn";
    }
}

graphics::DrawObjectList TransparentTexts()
{
    auto value = make<CData>(code::CData, {40, 40, 50, 50});
    value->textOrigin = {40, 40};
    value->pointKind = 0;
    value->pointNumber = 1;
    value->valueFormat = "%5.1f";
    auto clock = make<CClock>(code::CClock, {40, 200, 50, 210});
    clock->format = "%H:%M:%S";
    for (auto* font : {&value->font, &clock->font}) {
        font->height = -24;
        font->faceName = "宋体";
    }
    value->textColour = clock->secondColour = Rgb(255, 0, 0);
    value->transparent = clock->transparent = 1;
    value->backColour = clock->backColour = 0;
    return {value, clock};
}

TEST(PelmonBView, EveryWayAPictureComesInGivesItsObjectsItsBackground)
{
    PelmonViewFixture f;
    f.WritePicture("white.grap", TransparentTexts(), Rgb(255, 255, 255));
    f.WritePicture("grey.grap", {}, Rgb(128, 128, 128));
    f.Write(PointKind::AI, 1, 0, 12.5);
    // The start-up layout and a new window open their picture through the initial update.
    CPelmonBView& view = f.Open("white.grap");
    view.repaint();
    for (int i = 0; i < 3; ++i)
        f.Tick();
    ExpectRedOnWhite(view, view.GetDocument().GetObjectList(), "opened");
    // Switched to, from a picture of another background.
    CPelmonBView& other = f.Open("grey.grap");
    ASSERT_TRUE(other.ShowPicture(f.GraphFolder() / "white.grap", "white.grap"));
    other.repaint();
    for (int i = 0; i < 3; ++i)
        f.Tick();
    ExpectRedOnWhite(other, other.GetDocument().GetObjectList(), "switched to");
}

// The caption of a button takes its font's width from the design extent and its height, as the
// value displays do: trunc(0.3 x (-height x W / H)).
TEST(PelmonBView, ButtonCaptionsTakeTheirWidthFromTheDesignExtent)
{
    struct Case {
        int width, height, fontHeight, expected;
    };
    for (const Case& c : {Case{1000, 800, -20, 7}, Case{1280, 1024, -16, 6}, Case{1000, 500, -15, 9}}) {
        PelmonLayout layout = test::TestLayout();
        layout.pictureWidth = c.width;
        layout.pictureHeight = c.height;
        PelmonViewFixture f(8, layout);
        auto button = make<CQVButton>(code::CQVButton, {100, 100, 300, 200});
        button->font.height = c.fontHeight;
        button->font.width = 99;
        f.WritePicture("b.grap", {button});
        CPelmonBView& view = f.Open("b.grap");
        view.repaint();
        EXPECT_EQ(dynamic_cast<CQVButton&>(*view.GetDocument().GetObjectList()[0]).font.width, c.expected)
            << c.width << " x " << c.height << ", " << c.fontHeight;
    }
}

// A whole paint draws a moving object where its tick does, at every scale: from the first tick on,
// whole paints and ticks in turn leave no copy at its own rectangle, and after 30 ticks the window
// shows what a fresh window shows after one.
TEST(PelmonBView, MovingObjectsAreNeverDrawnAtTheirOwnRectangles)
{
    for (const QSize client : {QSize(500, 400), QSize(1000, 800), QSize(1100, 880), QSize(1000, 400), QSize(600, 800)}) {
        PelmonViewFixture f;
        f.WritePicture("m.grap",
                       station::test::MovingShapes<CFoldLine, CSolEllipse, CSolidRect, CSolPolygon, CMyBitmap>(0, 1, kBack));
        f.Write(PointKind::AI, 1, 0, 50.0);
        CPelmonBView& view = f.Open("m.grap", client);
        const auto toPixels = [&](const CRect& r) {
            CRect d = r;
            view.LogicalToDeviceRect(d);
            return d;
        };
        view.repaint();
        for (int round = 0; round < 3; ++round) {
            f.Tick();
            EXPECT_EQ(station::test::MoversGoneFromHome(view.Grab(), kBack, toPixels), "")
                << client.width() << ", tick " << round;
            view.Invalidate();
            view.repaint();
            EXPECT_EQ(station::test::MoversGoneFromHome(view.Grab(), kBack, toPixels), "")
                << client.width() << ", whole paint " << round;
        }
        f.Write(PointKind::AI, 1, 0, 75.0);
        for (int i = 0; i < 30; ++i)
            f.Tick();
        const QImage many = view.Grab().copy();
        CPelmonBView& fresh = f.Open("m.grap", client);
        fresh.repaint();
        f.Tick();
        const auto left = station::test::DifferingPixels(many, fresh.Grab());
        EXPECT_EQ(left.count, 0) << client.width() << ": from " << left.x << "," << left.y;
    }
}

TEST(PelmonBView, ConditionalPopupOpensItsWindowOnceThroughTheHook)
{
    PelmonViewFixture f;
    auto pop = PumpPopup();
    f.WritePicture("p.grap", {make<CBar>(code::CBar, {0, 0, 5, 5}), pop});
    CPelmonBView& view = f.Open("p.grap", {500, 400});
    std::vector<ActionWindowRequest> requests;
    std::vector<std::unique_ptr<QWidget>> windows;
    view.SetActionWindowOpener([&](CPelmonBView&, const ActionWindowRequest& r) {
        EXPECT_FALSE(view.Canvas().Image().paintingActive()) << "a window opens after the tick's drawing";
        requests.push_back(r);
        windows.push_back(std::make_unique<QWidget>());
        return windows.back().get();
    });
    f.Tick(); // DI 1 is 0
    EXPECT_TRUE(requests.empty());
    f.Write(PointKind::DI, 1, 0, 1);
    f.Tick();
    f.Tick();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].tag, 1);
    EXPECT_EQ(requests[0].name, "pump.wnd");
    EXPECT_EQ(requests[0].title, "pump");
    EXPECT_EQ(requests[0].file, view.m_pictureFolder / "pump.wnd");
    EXPECT_EQ(requests[0].rect, (CRect{300, 200, 600, 400}));
    EXPECT_EQ(view.m_popupCount, 1);
    EXPECT_EQ(view.m_popups[0].tag, 1);

    // A stored window name with a folder part never leaves the picture folder: no file to read.
    for (const char* outside : {"../pump.wnd", "sub/pump.wnd", "..\\pump.wnd", ".."})
        EXPECT_TRUE(view.MakeActionWindowRequest({0, 0, 10, 10}, outside, 2).file.empty()) << outside;
}

// An eleventh window is refused and said once the tick has returned; the tick goes on with the
// other objects, and its trends and the view's curve copies take their samples.
TEST(PelmonBView, EleventhPopupIsRefusedAndTheTickGoesOn)
{
    PelmonViewFixture f;
    auto pop = make<CCondPopDlg>(code::CCondPopDlg, {10, 10, 50, 50});
    pop->pointKind = 4;
    pop->pointNumber = 1;
    pop->condition = 1;
    pop->windowName = "a.wnd";
    auto trend = make<CNewRtCurve>(code::CNewRtCurve, {100, 100, 900, 700});
    trend->sampleDivider = 4;
    auto value = make<CData>(code::CData, {});
    station::test::SetLongOffLineValue(*value, {231, 98}, 1);
    f.WritePicture("p.grap", {pop, trend, value});
    CPelmonBView& view = f.Open("p.grap", {500, 400});
    int opened = 0;
    view.SetActionWindowOpener([&](CPelmonBView&, const ActionWindowRequest&) {
        ++opened;
        return &view;
    });
    view.repaint();
    f.Write(PointKind::AI, 1, 0, 123.5);
    f.Tick();
    const QImage before = view.Grab().copy();
    const station::CNewRtCurve& copy = view.SavedCurveCopies().copies().trend(0);
    const int copyTicks = copy.tickCounter;
    view.m_popupCount = 10;
    f.Write(PointKind::DI, 1, 0, 1);
    f.Write(PointKind::AI, 1, 0, 1.5);
    f.Tick();
    EXPECT_EQ(opened, 0);
    // Said once the tick has returned (a box within it would let the window close under it).
    EXPECT_EQ(f.boxes.count("同时显示的对话框请不要多于10个!"), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(f.boxes.count("同时显示的对话框请不要多于10个!"), 1);
    // The objects after it were redrawn: the value shows its new text, the trend counted the tick.
    EXPECT_GT(station::test::DifferingPixels(view.Grab(), before).count, 0);
    EXPECT_EQ(dynamic_cast<CNewRtCurve&>(*view.GetDocument().GetObjectList()[1]).tickCounter, 2);
    EXPECT_EQ(copy.tickCounter, copyTicks + 1);
    view.m_popupCount = 0;
}

// The real window B: the trigger opens it, its close reaches the view, and the next trigger opens
// it again.
TEST(PelmonBView, ConditionalPopupOpensAgainAfterItsWindowIsClosed)
{
    PelmonViewFixture f;
    auto pop = PumpPopup();
    f.WritePicture("pump.wnd", {});
    f.WritePicture("p.grap", {pop});
    CPelmonBView& view = f.Open("p.grap", {500, 400});
    commands::TcpCommandLink link;
    commands::SystemCommandClock clock;
    view.SetActionWindowOpener(
        MakeActionWindowOpener(PelmonPopupServices{f.station, f.Home(), PelmonCommandServices{link, clock, f.boxes}}));
    auto& cond = dynamic_cast<CCondPopDlg&>(*view.GetDocument().GetObjectList()[0]);
    const auto setTicked = [&](int value) {
        f.Write(PointKind::DI, 1, 0, value);
        f.Tick();
        f.Tick();
    };
    setTicked(0);
    ASSERT_EQ(view.m_popupCount, 0);
    setTicked(1);
    ASSERT_EQ(view.m_popupCount, 1);
    QPointer<QWidget> first = view.m_popups[0].window;
    ASSERT_TRUE(first && dynamic_cast<CPopupActionDlg*>(first.data()));
    EXPECT_EQ(first->windowTitle().toStdString(), "pump");
    EXPECT_EQ(cond.windowOpen, 1);
    // While it is open another trigger opens nothing.
    setTicked(0);
    setTicked(1);
    EXPECT_EQ(view.m_popupCount, 1);

    first->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.m_popupCount == 0 && !first; }, 5000));
    EXPECT_EQ(cond.windowOpen, 0);
    setTicked(0);
    setTicked(1);
    ASSERT_EQ(view.m_popupCount, 1);
    EXPECT_NE(view.m_popups[0].window, nullptr);
    EXPECT_EQ(view.m_popups[0].tag, 0);
    EXPECT_TRUE(f.boxes.lines.empty());
}

TEST(PelmonBView, LookUpsGiveNeutralResultsForWhatIsNotThere)
{
    PelmonViewFixture f;
    f.WritePicture("p.grap", {});
    CPelmonBView& view = f.Open("p.grap");
    f.Write(PointKind::AI, 3, 0, 42.5);
    f.Write(PointKind::DI, 2, 0, 1);
    f.Scan();
    EXPECT_DOUBLE_EQ(view.GetAnalogValue(0, 3), 42.5);
    EXPECT_EQ(view.GetDigitalValue(4, 2), 1);
    // Not the point or block number.
    EXPECT_DOUBLE_EQ(view.GetAnalogValue(4, 5), 0.0);
    EXPECT_DOUBLE_EQ(view.GetAnalogValue(0, 99), 0.0);
    EXPECT_EQ(view.GetDigitalValue(4, 99), 0);
    EXPECT_EQ(view.GetAckFlag(0, 99), 1);
    EXPECT_EQ(view.GetBlockBit(1, 0, 5, 0), 0);
}

TEST(PelmonBDoc, CountsOpenPicturesAndRefusesOneAboveTheLimit)
{
    struct Case {
        int limit;
        int open;
        bool accepted;
        const char* message;
    } cases[] = {
        {6, 5, true, nullptr},
        {6, 6, false, "最多只能打开5个画面！"},
        {1, 1, false, "最多只能打开0个画面！"},
        // No layout file (or no "Total"): no window at all, said without a count below zero.
        {0, 0, false, "不能打开画面窗口：InitShow.txt未给出可打开的画面数！"},
        {-3, 0, false, "不能打开画面窗口：InitShow.txt未给出可打开的画面数！"},
    };
    for (const auto& c : cases) {
        PelmonViewFixture f;
        f.shell.layout.pictureLimit = c.limit;
        f.shell.openPictures = c.open;
        CPelmonBDoc doc(f.shell);
        EXPECT_EQ(doc.OnNewDocument(), c.accepted) << c.limit;
        EXPECT_EQ(f.shell.openPictures, c.open + 1);
        if (c.message)
            EXPECT_EQ(f.boxes.count(c.message), 1) << c.message;
        else
            EXPECT_TRUE(f.boxes.lines.empty());
        doc.OnCloseDocument();
        EXPECT_EQ(f.shell.openPictures, c.open);
    }
}

TEST(PelmonBDoc, NumbersObjectsAndRefusesADamagedPictureWhole)
{
    PelmonViewFixture f;
    const auto good = f.WritePicture("good.grap", {bar({1, 1, 5, 5}), bar({2, 2, 6, 6})}, Rgb(1, 2, 3));
    CPelmonBDoc doc(f.shell);
    test::MessageLog lines;
    ASSERT_TRUE(doc.OnOpenDocument(good, lines));
    ASSERT_EQ(doc.GetObjectList().size(), 2u);
    EXPECT_EQ(doc.GetObjectList()[0]->index, 0);
    EXPECT_EQ(doc.GetObjectList()[1]->index, 1);
    EXPECT_EQ(doc.BackColour(), Rgb(1, 2, 3));

    Bytes bytes = readFile(good);
    bytes.resize(bytes.size() - 7);
    const auto damaged = f.GraphFolder() / "damaged.grap";
    writeFileAtomic(damaged, bytes);
    EXPECT_FALSE(doc.OnOpenDocument(damaged, lines));
    ASSERT_EQ(f.boxes.lines.size(), 1u);
    EXPECT_NE(f.boxes.lines[0].find("damaged.grap"), std::string::npos);
    EXPECT_EQ(lines.lines, std::vector<std::string>{"PelmonB: " + f.boxes.lines[0]}) << "also written as a line";
    EXPECT_EQ(doc.GetObjectList().size(), 2u);
    EXPECT_FALSE(doc.OnOpenDocument(f.GraphFolder() / "missing.grap", lines));
}

} // namespace
} // namespace dcs::station::pelmonb
