// What the graphics editor makes, both operator stations show as its engineer set it: every
// dynamic object kind and every animation link made through the editor's drawing tools and its
// own dialogs (worked as a user works them, closed with their "确定"), saved by the editor's
// document, then read by Turvel's and PelmonB's picture loading and drawn by their views with the
// points in each state; the pixels show what the engineer chose.
#include "graphic_editor/doc/drawing_tools.h"
#include "graphic_editor/doc/faceplate_generator.h"
#include "graphics/model/bmp_image.h"
#include "graphics/model/combo_colours.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/type_codes.h"
#include "graphics/ui/popup_window_dlg.h"
#include "graphic_editor/doc/project_paths.h"
#include "station/tests/editor_pictures/picture_maker.h"
#include "station/tests/editor_pictures/shown_picture.h"
#include "platform/file/file.h"
#include "station/turvel/tests/turvel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dcs::station::seam {
namespace {

namespace tool = graphics::tool;
using graphics::PointChoice;

constexpr Color kBack = Rgb(40, 40, 40);
constexpr Color kInk = Rgb(0, 0, 0);
constexpr Color kFill = Rgb(0, 128, 255);
constexpr std::array<Color, 5> kBands{Rgb(255, 0, 0), Rgb(255, 160, 0), Rgb(0, 200, 0), Rgb(0, 0, 255),
                                      Rgb(200, 0, 200)};
constexpr Color kState0 = Rgb(0, 255, 0), kState1 = Rgb(255, 0, 0);
constexpr Color kPointerColour = Rgb(255, 200, 0);

constexpr int kAI = graphics::point_kind::AI, kDI = graphics::point_kind::DI;

// A point of station 1 as the browser gives it.
PointChoice Point(int kind, int number)
{
    static const char* const names[] = {"AI", "TC", "RT", "AO", "DI", "DO", "AM", "DM", "TM"};
    return {std::string(names[kind]) + "-" + std::to_string(number), 1, kind, number};
}

// What the window must show: a pixel of a colour (`at`), or a colour somewhere in an area
// (`somewhere`, for texts whose glyphs the test does not place).
struct Probe {
    Probe(CPoint p, Color c) : at(p), colour(c) {}
    std::optional<CPoint> at;
    CRect area;
    Color colour;
};
Probe Somewhere(CRect area, Color colour)
{
    Probe p({0, 0}, colour);
    p.at.reset();
    p.area = area;
    return p;
}

// Whether the colour is shown in the area of the image: by a pixel of it, or near it (the smoothed
// edge of a glyph, every channel within a quarter of the range).
bool ShownIn(const QImage& image, const CRect& area, Color colour)
{
    auto channel = [](Color c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const Color c = PixelAt(image, {x, y});
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs(channel(c, shift) - channel(colour, shift)) <= 64;
            if (near)
                return true;
        }
    return false;
}

std::string Hex(Color c)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(c));
    return text;
}

// One state of the points and what the window shows in it; a blinking state shows its colour and
// the background on alternate ticks.
struct State {
    State(std::string w, std::vector<std::pair<PointChoice, double>> p, std::vector<Probe> s, bool b = false,
          std::vector<PointChoice> u = {})
        : what(std::move(w)), points(std::move(p)), shows(std::move(s)), blinks(b), unacknowledged(std::move(u))
    {
    }
    std::string what;
    std::vector<std::pair<PointChoice, double>> points;
    std::vector<Probe> shows;
    bool blinks = false;
    // Points whose alarm is not acknowledged in this state (every other point's is).
    std::vector<PointChoice> unacknowledged;
    // Ticks before the probes are looked at (the last two are compared for a blink).
    int ticks = 2;
    // Clicks on the picture, after the points are set and before the ticks.
    std::vector<CPoint> clicks;
    // A check of its own on the window after the ticks.
    std::function<void(const QImage&, ShownAtStation&)> check;
};

struct Row {
    std::string what;
    std::function<void(PictureMaker&)> make;
    std::vector<State> states;
    // Files of the picture library, in the editor's and at both stations.
    std::vector<std::pair<std::string, Bytes>> library;
    // Pop-up windows made first in the editor ("Project/Graph" of its working folder) and given to
    // both stations.
    std::vector<std::pair<std::string, std::function<void(PictureMaker&)>>> windows;
};

// The picture each row makes, saved by the editor and shown at both stations.
void Check(const Row& row)
{
    SCOPED_TRACE(row.what);
    station::test::ScratchFolder folder;
    const std::filesystem::path file = folder.path() / "made.grap";
    std::filesystem::create_directories(folder.path() / "GraphLib");
    for (const auto& [name, bytes] : row.library)
        writeFileAtomic(folder.path() / "GraphLib" / name, bytes);
    const std::filesystem::path graph = folder.path() / "Project" / "Graph";
    std::filesystem::create_directories(graph);
    for (const auto& [name, make] : row.windows) {
        const PointDatabase db = StationOnePoints();
        PictureMaker window(db, kBack, folder.path());
        make(window);
        window.Save(graph / name);
    }
    {
        const PointDatabase db = StationOnePoints();
        PictureMaker maker(db, kBack, folder.path());
        maker.SetColours(kInk, kFill);
        row.make(maker);
        // Saved with nothing selected (SavedWhileSelected shows a picture saved otherwise).
        for (const auto& o : maker.Document().GetObjectList())
            EXPECT_EQ(o->selected, 0) << o->caption;
        maker.Save(file);
    }
    for (const auto& shown : {ShownAtTurvel(), ShownAtPelmonB()}) {
        SCOPED_TRACE(shown->Name());
        for (const auto& [name, bytes] : row.library)
            shown->AddLibraryFile(name, bytes);
        for (const auto& window : row.windows)
            shown->AddPicture(window.first, graph / window.first);
        shown->Open(file);
        for (const State& state : row.states) {
            SCOPED_TRACE(state.what);
            for (const auto& [point, value] : state.points) {
                shown->SetValue(point.kind, point.number, value);
                shown->SetAcknowledged(point.kind, point.number, true);
            }
            for (const PointChoice& point : state.unacknowledged)
                shown->SetAcknowledged(point.kind, point.number, false);
            for (const CPoint& at : state.clicks)
                shown->Click(at);
            // At least two ticks: a blink shows on one of the last two.
            for (int tick = 2; tick < state.ticks; ++tick)
                shown->Tick();
            const QImage first = shown->Tick();
            const QImage second = shown->Tick();
            if (state.check)
                state.check(second, *shown);
            for (const Probe& p : state.shows) {
                if (!p.at) {
                    EXPECT_TRUE(ShownIn(second, p.area, p.colour))
                        << Hex(p.colour) << " in " << p.area.left << "," << p.area.top << " " << p.area.right << ","
                        << p.area.bottom;
                    continue;
                }
                const std::set<Color> seen{PixelAt(first, *p.at), PixelAt(second, *p.at)};
                const std::set<Color> expected = state.blinks ? std::set<Color>{p.colour, kBack} : std::set<Color>{p.colour};
                std::string shownColours, expectedColours;
                for (Color c : seen)
                    shownColours += Hex(c) + " ";
                for (Color c : expected)
                    expectedColours += Hex(c) + " ";
                EXPECT_EQ(seen, expected) << "at " << p.at->x << "," << p.at->y << ": shows " << shownColours
                                          << "instead of " << expectedColours;
            }
        }
    }
}
// --- links of the animation sheet (filled shapes, lines, groups) ------------------------------

const PointChoice kAi1 = Point(kAI, 1), kDi3 = Point(kDI, 3);

// A link set in the sheet, and the states of its points with what a pixel of the object shows in
// each: `at` is a pixel of the object whose own colour there is `own`.
struct SheetLink {
    const char* what;
    std::function<void(graphics::DynamicSheet&)> sheet;
    std::function<std::vector<State>(CPoint at, Color own)> states;
};

std::vector<State> BandStates(CPoint at)
{
    return {{"AI 1 at 5", {{kAi1, 5}}, {{at, kBands[0]}}},
            {"AI 1 at 15", {{kAi1, 15}}, {{at, kBands[1]}}},
            {"AI 1 at 25", {{kAi1, 25}}, {{at, kBands[2]}}},
            {"AI 1 at 45", {{kAi1, 45}}, {{at, kBands[4]}}}};
}

std::vector<State> StateColourStates(CPoint at)
{
    return {{"DI 3 at 0", {{kDi3, 0}}, {{at, kState0}}}, {"DI 3 at 1", {{kDi3, 1}}, {{at, kState1}}}};
}

std::vector<State> HideStates(const PointChoice& p, double on, double off, CPoint at, Color own)
{
    return {{p.name + " on", {{p, on}}, {{at, kBack}}}, {p.name + " off", {{p, off}}, {{at, own}}}};
}

std::vector<State> BlinkStates(const PointChoice& p, double on, double off, CPoint at, Color own)
{
    return {{p.name + " on", {{p, on}}, {{at, own}}, true}, {p.name + " off", {{p, off}}, {{at, own}}}};
}

// Moved right by 200 at 100, by 100 at 50, home at 0; `vacated` is left at 50.
std::vector<State> MoveStates(CPoint at, Color own, CPoint vacated, CPoint step = {1, 0})
{
    const CPoint far{at.x + 200 * step.x, at.y + 200 * step.y}, half{at.x + 100 * step.x, at.y + 100 * step.y},
        left = vacated;
    return {{"AI 1 at 100", {{kAi1, 100}}, {{far, own}, {at, kBack}}},
            {"AI 1 at 50", {{kAi1, 50}}, {{half, own}, {left, kBack}}},
            {"AI 1 at 0", {{kAi1, 0}}, {{at, own}, {far, kBack}}}};
}

SheetLink AnalogColour()
{
    return {"analog colour",
            [](graphics::DynamicSheet& s) {
                s.basic.changeColour = true;
                s.colour.linkKind = 0;
                s.colour.analogPoint = kAi1;
                s.colour.values = {10, 20, 30, 40, 50};
                s.colour.colours = kBands;
            },
            [](CPoint at, Color) { return BandStates(at); }};
}

SheetLink DigitalColour()
{
    return {"digital colour",
            [](graphics::DynamicSheet& s) {
                s.basic.changeColour = true;
                s.colour.linkKind = 1;
                s.colour.digitalPoint = kDi3;
                s.colour.digitalColour0 = kState0;
                s.colour.digitalColour1 = kState1;
            },
            [](CPoint at, Color) { return StateColourStates(at); }};
}

// The sheet's "隐藏" or "闪烁" page, ticked and set by `set`.
enum class Effect { Hide, Blink };
template <class Set>
std::function<void(graphics::DynamicSheet&)> OnPage(Effect effect, Set set)
{
    return [effect, set](graphics::DynamicSheet& s) {
        if (effect == Effect::Hide) {
            s.basic.hide = true;
            set(s.hideMove);
        } else {
            s.basic.blink = true;
            set(s.blink);
        }
    };
}
// AI 1 against 50 in the page's `condition` (0 ">", 1 "<=", 2 "报警未确认").
auto AnalogAgainst50(int condition)
{
    return [condition](auto& page) {
        page.choice = 0;
        page.analogPoint = kAi1;
        page.value = 50;
        page.condition = condition;
    };
}
// DI 3 in the page's `state` (0, 1, 2 "报警未确认").
auto DigitalOn(int state)
{
    return [state](auto& page) {
        page.choice = 1;
        page.digitalPoint = kDi3;
        page.state = state;
    };
}

SheetLink AnalogHide()
{
    return {"analog hide above 50", OnPage(Effect::Hide, AnalogAgainst50(0)),
            [](CPoint at, Color own) { return HideStates(kAi1, 60, 40, at, own); }};
}

SheetLink DigitalHide(int state)
{
    return {state == 1 ? "digital hide on 1" : "digital hide on 0", OnPage(Effect::Hide, DigitalOn(state)),
            [state](CPoint at, Color own) { return HideStates(kDi3, state, 1 - state, at, own); }};
}

SheetLink AnalogHideAtMost()
{
    return {"analog hide at or below 50", OnPage(Effect::Hide, AnalogAgainst50(1)), [](CPoint at, Color own) {
                return std::vector<State>{{"AI 1 at 50", {{kAi1, 50}}, {{at, kBack}}},
                                          {"AI 1 at 49", {{kAi1, 49}}, {{at, kBack}}},
                                          {"AI 1 at 50.5", {{kAi1, 50.5}}, {{at, own}}}};
            }};
}

// The point with its alarm unacknowledged, then acknowledged.
std::vector<State> AlarmStates(const PointChoice& p, CPoint at, Color own, bool blinks)
{
    return {{p.name + " alarm unacknowledged", {{p, 0}}, {{at, blinks ? own : kBack}}, blinks, {p}},
            {p.name + " alarm acknowledged", {{p, 0}}, {{at, own}}}};
}

// `links` and the hide and blink conditions that the sheet's pages offer besides ">" and a state.
std::vector<SheetLink> WithConditions(std::vector<SheetLink> links)
{
    links.push_back(AnalogHideAtMost());
    for (const Effect effect : {Effect::Hide, Effect::Blink}) {
        const bool blinks = effect == Effect::Blink;
        links.push_back({blinks ? "analog blink while the alarm is unacknowledged"
                                : "analog hide while the alarm is unacknowledged",
                         OnPage(effect, AnalogAgainst50(2)),
                         [blinks](CPoint at, Color own) { return AlarmStates(kAi1, at, own, blinks); }});
        links.push_back({blinks ? "digital blink while the alarm is unacknowledged"
                                : "digital hide while the alarm is unacknowledged",
                         OnPage(effect, DigitalOn(2)),
                         [blinks](CPoint at, Color own) { return AlarmStates(kDi3, at, own, blinks); }});
    }
    return links;
}

SheetLink AnalogBlink()
{
    return {"analog blink above 50", OnPage(Effect::Blink, AnalogAgainst50(0)),
            [](CPoint at, Color own) { return BlinkStates(kAi1, 60, 40, at, own); }};
}

SheetLink DigitalBlink()
{
    return {"digital blink on 1", OnPage(Effect::Blink, DigitalOn(1)),
            [](CPoint at, Color own) { return BlinkStates(kDi3, 1, 0, at, own); }};
}

// "右" (0) or "下" (3).
SheetLink AnalogMove(int direction = 0)
{
    return {direction == 0 ? "analog move right, 下限 0 上限 100 距离 200" : "analog move down, 下限 0 上限 100 距离 200",
            [direction](graphics::DynamicSheet& s) {
                s.basic.move = true;
                s.hideMove.choice = 3;
                s.hideMove.movePoint = kAi1;
                s.hideMove.low = 0;
                s.hideMove.high = 100;
                s.hideMove.distance = 200;
                s.hideMove.direction = direction;
            },
            [direction](CPoint at, Color own) {
                return direction == 0 ? MoveStates(at, own, {at.x - 80, at.y})
                                      : MoveStates(at, own, at, {0, 1});
            }};
}

UserEntries EntriesOf(const SheetLink& link) { return {.sheet = link.sheet}; }

// The rows of an object made by `make` with each of the links (of the sheet or of 动画连接), `at`
// showing `own`.
template <class Link>
void CheckLinks(const char* what, const std::function<void(PictureMaker&)>& make, CPoint at, Color own,
                const std::vector<Link>& links)
{
    for (const Link& link : links) {
        Row row;
        row.what = std::string(what) + ", " + link.what;
        row.make = [&make, &link, at](PictureMaker& m) {
            make(m);
            ASSERT_TRUE(m.Edit(at, EntriesOf(link)));
        };
        row.states = link.states(at, own);
        Check(row);
    }
}

TEST(EditorPictures, FilledShapeLinks)
{
    const std::vector<SheetLink> links = WithConditions({AnalogColour(), DigitalColour(), AnalogHide(), DigitalHide(1),
                                                         DigitalHide(0), AnalogBlink(), DigitalBlink(), AnalogMove(),
                                                         AnalogMove(3)});
    const std::pair<const char*, int> kinds[] = {{"filled rectangle", tool::kSolidRect},
                                                 {"rounded rectangle", tool::kSolRoundRect},
                                                 {"filled ellipse", tool::kSolEllipse},
                                                 {"filled polygon", tool::kSolPolygon}};
    for (const auto& kind : kinds)
        CheckLinks(
            kind.first,
            [shapeTool = kind.second](PictureMaker& m) {
                if (shapeTool == tool::kSolPolygon)
                    m.Figure(shapeTool, {{100, 100}, {300, 100}, {300, 200}, {100, 200}});
                else
                    m.Drag(shapeTool, {100, 100}, {300, 200});
            },
            {200, 150}, kFill, links);
}

constexpr Color kLineColour = Rgb(250, 250, 250);

TEST(EditorPictures, LineLinks)
{
    // A horizontal line 5 wide from (100, 150) to (300, 150).
    CheckLinks(
        "line",
        [](PictureMaker& m) {
            m.SetColours(kLineColour, kFill);
            m.ApplyLineStyle(4);
            m.Drag(tool::kLine, {100, 150}, {300, 150});
        },
        {200, 150}, kLineColour,
        WithConditions({AnalogColour(), DigitalColour(), AnalogHide(), DigitalHide(1), DigitalHide(0), AnalogBlink(),
                        DigitalBlink()}));
}

TEST(EditorPictures, GroupLinks)
{
    // A filled rectangle and a text grouped; the group hides and blinks as a whole.
    CheckLinks(
        "group",
        [](PictureMaker& m) {
            m.Drag(tool::kSolidRect, {100, 100}, {300, 200});
            m.Text({120, 110}, "组内文字");
            m.GroupAll();
        },
        {200, 170}, kFill,
        WithConditions({AnalogHide(), DigitalHide(1), DigitalHide(0), AnalogBlink(), DigitalBlink()}));
}

// --- links of the animation link dialog (polylines, bitmaps) -----------------------------------

struct DialogLink {
    const char* what;
    std::function<void(graphics::AnimationLinkData&)> link;
    std::function<std::vector<State>(CPoint at, Color own)> states;
};

graphics::BrowseState Browsed(const PointChoice& p) { return graphics::BrowseOf(p.station, p.number, p.kind, p.name); }

// The point of a settings dialog, picked with its "?" or "点名...".
template <class Settings>
void Pick(Settings& d, const PointChoice& p)
{
    d.browse = Browsed(p);
    if constexpr (requires { d.pointTag; })
        d.pointTag = p.name;
    else
        d.tag = p.name;
}

DialogLink DialogAnalogColour()
{
    return {"analog colour",
            [](graphics::AnimationLinkData& d) {
                d.linkKind = 0;
                d.analogBorderOn = 1;
                d.analogForeBands.values = {10, 20, 30, 40, 50};
                d.analogForeBands.colours = kBands;
                Pick(d.analogForeBands, kAi1);
            },
            [](CPoint at, Color) { return BandStates(at); }};
}

DialogLink DialogDigitalColour()
{
    return {"digital colour",
            [](graphics::AnimationLinkData& d) {
                d.linkKind = 1;
                d.digitalBorderOn = 1;
                d.digitalFore.colour0 = kState0;
                d.digitalFore.colour1 = kState1;
                Pick(d.digitalFore, kDi3);
            },
            [](CPoint at, Color) { return StateColourStates(at); }};
}

// Dialog 162 (analog: AI 1 against 50 in `condition`) or 189 (digital: DI 3 in `condition`) for
// "隐藏" or "闪烁".
std::function<void(graphics::AnimationLinkData&)> InDialog(Effect effect, int linkKind, int condition)
{
    return [effect, linkKind, condition](graphics::AnimationLinkData& d) {
        const bool hide = effect == Effect::Hide;
        d.linkKind = linkKind;
        (hide ? d.hideOn : d.blinkOn) = 1;
        if (linkKind == 0) {
            graphics::VisibleDlgData& v = hide ? d.analogHide : d.analogBlink;
            v.condition = condition;
            v.threshold = 50;
            Pick(v, kAi1);
        } else {
            graphics::DigitalLinkDlgData& v = hide ? d.digitalHide : d.digitalBlink;
            v.condition = condition;
            Pick(v, kDi3);
        }
    };
}

DialogLink DialogAnalogHide()
{
    return {"analog hide above 50", InDialog(Effect::Hide, 0, 0),
            [](CPoint at, Color own) { return HideStates(kAi1, 60, 40, at, own); }};
}

DialogLink DialogDigitalHide()
{
    return {"digital hide on 1", InDialog(Effect::Hide, 1, 1),
            [](CPoint at, Color own) { return HideStates(kDi3, 1, 0, at, own); }};
}

// Dialog 162's conditions "<" (1), "=" (2, within 0.1) and "报警未确认" (3), and dialog 189's
// "报警未确认有效" (2), for hiding.
std::vector<DialogLink> DialogConditions()
{
    return {
        {"analog hide below 50", InDialog(Effect::Hide, 0, 1),
         [](CPoint at, Color own) {
             return std::vector<State>{{"AI 1 at 40", {{kAi1, 40}}, {{at, kBack}}},
                                       {"AI 1 at 50", {{kAi1, 50}}, {{at, own}}}};
         }},
        {"analog hide at 50", InDialog(Effect::Hide, 0, 2),
         [](CPoint at, Color own) {
             return std::vector<State>{{"AI 1 at 50.05", {{kAi1, 50.05}}, {{at, kBack}}},
                                       {"AI 1 at 50.2", {{kAi1, 50.2}}, {{at, own}}}};
         }},
        {"analog hide while the alarm is unacknowledged", InDialog(Effect::Hide, 0, 3),
         [](CPoint at, Color own) { return AlarmStates(kAi1, at, own, false); }},
        {"digital blink while the alarm is unacknowledged", InDialog(Effect::Blink, 1, 2),
         [](CPoint at, Color own) { return AlarmStates(kDi3, at, own, true); }},
    };
}

DialogLink DialogAnalogBlink()
{
    return {"analog blink above 50", InDialog(Effect::Blink, 0, 0),
            [](CPoint at, Color own) { return BlinkStates(kAi1, 60, 40, at, own); }};
}

DialogLink DialogDigitalBlink()
{
    return {"digital blink on 1", InDialog(Effect::Blink, 1, 1),
            [](CPoint at, Color own) { return BlinkStates(kDi3, 1, 0, at, own); }};
}

// "向右" (0), `vacate` how far left of `at` a pixel of the object is left by a move of 100; or
// "向下" (3), `at` itself left by it.
DialogLink DialogAnalogMove(int direction = 0, int vacate = 80)
{
    return {direction == 0 ? "analog move right, 最小值 0 最大值 100 距离 200" : "analog move down, 最小值 0 最大值 100 距离 200",
            [direction](graphics::AnimationLinkData& d) {
                d.linkKind = 0;
                d.moveOn = 1;
                d.move.minimum = 0;
                d.move.maximum = 100;
                d.move.travel = 200;
                d.move.direction = direction;
                Pick(d.move, kAi1);
            },
            [direction, vacate](CPoint at, Color own) {
                return direction == 0 ? MoveStates(at, own, {at.x - vacate, at.y}) : MoveStates(at, own, at, {0, 1});
            }};
}

UserEntries EntriesOf(const DialogLink& link) { return {.link = link.link}; }

TEST(EditorPictures, PolylineLinks)
{
    // A polyline 5 wide from (100, 150) to (300, 150) and up to (300, 100).
    CheckLinks(
        "polyline",
        [](PictureMaker& m) {
            m.SetColours(kLineColour, kFill);
            m.ApplyLineStyle(4);
            m.Figure(tool::kFoldLine, {{100, 150}, {300, 150}, {300, 100}});
        },
        {200, 150}, kLineColour,
        [] {
            std::vector<DialogLink> links{DialogAnalogColour(), DialogDigitalColour(), DialogAnalogHide(),
                                          DialogDigitalHide(),  DialogAnalogBlink(),   DialogDigitalBlink(),
                                          DialogAnalogMove(),   DialogAnalogMove(3)};
            for (DialogLink& condition : DialogConditions())
                links.push_back(std::move(condition));
            return links;
        }());
}

// --- texts ------------------------------------------------------------------------------------

TEST(EditorPictures, TextAlwaysInFront)
{
    // "总在最前面" on an opaque text over a shape whose colour follows AI 1: both stations keep the
    // text's box in front while the shape is redrawn.
    constexpr Color kTextBack = Rgb(255, 255, 200);
    Row row;
    row.what = "text in front of a changing shape";
    row.make = [](PictureMaker& m) {
        m.Drag(tool::kSolidRect, {100, 100}, {300, 200});
        ASSERT_TRUE(m.Edit({200, 190}, {.sheet = AnalogColour().sheet}));
        m.SetColours(kInk, kTextBack);
        m.Text({150, 140}, "    文字");
        ASSERT_TRUE(m.Edit({155, 150}, {.text = [](graphics::TextDialogData& d) {
                                d.transparent = false;
                                d.alwaysInFront = true;
                            }}));
    };
    for (const double v : {5.0, 25.0})
        row.states.push_back({"AI 1 at " + std::to_string(v),
                              {{kAi1, v}},
                              {{{154, 150}, kTextBack}, {{200, 190}, v < 10 ? kBands[0] : kBands[2]}}});
    Check(row);
}

// --- the display objects ----------------------------------------------------------------------

// Colours picked from the colour combo boxes of the display objects' dialogs: the colour and its
// entry.
struct Picked {
    Color colour;
    int entry;
};
Picked Combo(int entry) { return {graphics::ComboColours()[static_cast<std::size_t>(entry)], entry}; }
// Red, yellow, green, blue and magenta bands, and the dialogs' other colours.
const std::array<Picked, 5> kComboBands{Combo(9), Combo(11), Combo(10), Combo(12), Combo(13)};
const Picked kComboTeal = Combo(3), kComboWhite = Combo(15), kComboNavy = Combo(1), kComboOlive = Combo(6),
             kComboGrey = Combo(7), kComboPurple = Combo(5);

// Five bands picked in a band dialog (160 or 161) at the limits 10 to 50.
void PickBands(graphics::BandDialogData& d, const std::array<Picked, 5>& bands)
{
    for (std::size_t i = 0; i < 5; ++i) {
        d.colours[i] = bands[i].colour;
        d.indices[i] = bands[i].entry;
        d.values[i] = 10.0 * static_cast<double>(i + 1);
    }
}

void PickPoint(graphics::BrowseState& browse, std::string& shown, const PointChoice& p)
{
    browse = Browsed(p);
    shown = p.name;
}

TEST(EditorPictures, DataValue)
{
    // Text and background colours by bands of AI 1, a number "%5.1f" at (100, 100): "  5.0".
    const std::array<Picked, 5> back{kComboWhite, kComboGrey, kComboTeal, kComboNavy, kComboOlive};
    const CRect box{100, 100, 170, 125};
    Row row;
    row.what = "data value";
    row.make = [&back](PictureMaker& m) {
        m.Drag(tool::kData, {100, 100}, {100, 100});
        ASSERT_TRUE(m.Edit({105, 105}, {.data = [&back](graphics::DataDialogData& d) {
                                PickPoint(d.browse, d.pointName, kAi1);
                                d.formatText = "5.1";
                                d.transparent = 0;
                                d.textBandsOn = 1;
                                PickBands(d.textBands, kComboBands);
                                d.backgroundBandsOn = 1;
                                PickBands(d.backgroundBands, back);
                            }}));
    };
    for (const auto& [v, band] : {std::pair{5.0, 0}, std::pair{15.0, 1}, std::pair{45.0, 4}})
        row.states.push_back({"AI 1 at " + std::to_string(v),
                              {{kAi1, v}},
                              {{{102, 104}, back[static_cast<std::size_t>(band)].colour},
                               Somewhere(box, kComboBands[static_cast<std::size_t>(band)].colour)}});
    Check(row);
}

// A bar over (100, 100, 140, 300) of AI 1 from 0 to 100, red on white; `more` adds to the dialog.
Row BarRow(std::string what, std::function<void(graphics::BarDialogData&)> more, std::vector<State> states)
{
    Row row;
    row.what = "bar, " + what;
    row.make = [more](PictureMaker& m) {
        m.Drag(tool::kBar, {100, 100}, {140, 300});
        ASSERT_TRUE(m.Edit({120, 200}, {.bar = [more](graphics::BarDialogData& d) {
                                PickPoint(d.browse, d.pointName, kAi1);
                                d.direction = 0;
                                d.bar = kComboBands[0].colour;
                                d.barIndex = kComboBands[0].entry;
                                d.background = kComboWhite.colour;
                                d.backgroundIndex = kComboWhite.entry;
                                d.minFill = 0;
                                d.maxFill = 100;
                                d.minValue = 0;
                                d.maxValue = 100;
                                if (more)
                                    more(d);
                            }}));
    };
    row.states = std::move(states);
    return row;
}

TEST(EditorPictures, Bar)
{
    const Color red = kComboBands[0].colour, white = kComboWhite.colour;
    const CPoint low{120, 295}, high{120, 105}, middleLow{120, 210}, middleHigh{120, 190};
    Check(BarRow("upward", {},
                 {{"AI 1 at 50", {{kAi1, 50}}, {{low, red}, {middleLow, red}, {middleHigh, white}, {high, white}}},
                  {"AI 1 at 100", {{kAi1, 100}}, {{low, red}, {high, red}}},
                  {"AI 1 at 0", {{kAi1, 0}}, {{low, white}, {high, white}}}}));
    Check(BarRow("downward", [](graphics::BarDialogData& d) { d.direction = 2; },
                 {{"AI 1 at 50", {{kAi1, 50}}, {{high, red}, {middleHigh, red}, {middleLow, white}, {low, white}}},
                  {"AI 1 at 100", {{kAi1, 100}}, {{low, red}, {high, red}}}}));
    Check(BarRow("minimum fill 20, maximum fill 80",
                 [](graphics::BarDialogData& d) {
                     d.minFill = 20;
                     d.maxFill = 80;
                 },
                 {{"AI 1 at 0", {{kAi1, 0}}, {{{120, 270}, red}, {{120, 250}, white}}},
                  {"AI 1 at 100", {{kAi1, 100}}, {{{120, 150}, red}, {{120, 130}, white}}}}));
    Check(BarRow("coloured by bands",
                 [](graphics::BarDialogData& d) {
                     d.bandsOn = 1;
                     PickBands(d.bands, {kComboTeal, kComboNavy, kComboOlive, kComboGrey, kComboPurple});
                 },
                 {{"AI 1 at 5", {{kAi1, 5}}, {{low, kComboTeal.colour}}},
                  {"AI 1 at 45", {{kAi1, 45}}, {{low, kComboPurple.colour}}}}));
}

TEST(EditorPictures, SwitchText)
{
    // "关闭" on 0 and "运行" on 1 of DI 3, each in its colours, at (100, 100).
    const Color text0 = kComboWhite.colour, text1 = kComboBands[0].colour, back0 = kComboNavy.colour,
                back1 = kComboTeal.colour;
    const CRect box{100, 100, 180, 140};
    Row row;
    row.what = "switch text";
    row.make = [=](PictureMaker& m) {
        m.Drag(tool::kSwitch, {100, 100}, {100, 100});
        ASSERT_TRUE(m.Edit({103, 105}, {.switchText = [=](graphics::SwitchDialogData& d) {
                                d.text0 = "关闭";
                                d.text1 = "运行";
                                d.connectionKind = 0;
                                d.browse = Browsed(kDi3);
                                d.pointName = kDi3.name;
                                d.transparent = 0;
                                d.colours = {text0, text1, back0, back1};
                            }}));
    };
    row.states = {{"DI 3 at 0", {{kDi3, 0}}, {Somewhere(box, back0), Somewhere(box, text0)}},
                  {"DI 3 at 1", {{kDi3, 1}}, {Somewhere(box, back1), Somewhere(box, text1)}}};
    Check(row);
}

TEST(EditorPictures, ButtonColourLink)
{
    // The face in green while DO 2 is 0 and in red while it is 1 ("动态属性", "开关量", "点名...":
    // DO 2).
    Row row;
    row.what = "button colour link";
    row.make = [](PictureMaker& m) {
        m.Drag(tool::kButton, {100, 100}, {220, 150});
        ASSERT_TRUE(m.Edit({160, 125}, {.button = [](graphics::ButtonSheet& s) {
                                s.dynamic.binding = 0;
                                const PointChoice out = Point(graphics::point_kind::DO, 2);
                                s.dynamic.station = out.station;
                                s.dynamic.pointKind = out.kind;
                                s.dynamic.pointNumber = out.number;
                                s.dynamic.pointName = out.name;
                                s.dynamic.digital0 = kState0;
                                s.dynamic.digital1 = kState1;
                            }}));
    };
    const PointChoice out = Point(graphics::point_kind::DO, 2);
    row.states = {{"DO 2 at 0", {{out, 0}}, {{{108, 108}, kState0}}},
                  {"DO 2 at 1", {{out, 1}}, {{{108, 108}, kState1}}},
                  {"DO 2 at 0 again", {{out, 0}}, {{{108, 108}, kState0}}}};
    Check(row);
}

// A pointer over (100, 100, 120, 120) travelling 200 along its direction over AI 1 from 0 to 100.
Row PointerRow(const char* what, int direction, std::vector<State> states)
{
    Row row;
    row.what = std::string("pointer, ") + what;
    row.make = [direction](PictureMaker& m) {
        m.SetColours(kPointerColour, kFill);
        m.Drag(tool::kPointer, {100, 100}, {120, 120});
        ASSERT_TRUE(m.Edit({110, 110}, {.pointer = [direction](graphics::PointerDialogData& d) {
                                PickPoint(d.browse, d.pointName, kAi1);
                                d.minValue = 0;
                                d.maxValue = 100;
                                d.travel = 200;
                                d.direction = direction;
                            }}));
    };
    row.states = std::move(states);
    return row;
}

TEST(EditorPictures, Pointer)
{
    // "由左至右": the tip from the right edge's middle (120, 110) 2 pixels for each unit; "由上至下":
    // from the bottom edge's middle (110, 120) downwards.
    Check(PointerRow("由左至右", 0,
                     {{"AI 1 at 50", {{kAi1, 50}}, {{{215, 110}, kPointerColour}, {{110, 110}, kBack}}},
                      {"AI 1 at 100", {{kAi1, 100}}, {{{315, 110}, kPointerColour}, {{215, 110}, kBack}}},
                      {"AI 1 at 0", {{kAi1, 0}}, {{{115, 110}, kPointerColour}, {{315, 110}, kBack}}}}));
    Check(PointerRow("由上至下", 1,
                     {{"AI 1 at 50", {{kAi1, 50}}, {{{110, 215}, kPointerColour}, {{110, 110}, kBack}}},
                      {"AI 1 at 100", {{kAi1, 100}}, {{{110, 315}, kPointerColour}, {{110, 215}, kBack}}}}));
}

TEST(EditorPictures, Clock)
{
    // An opaque clock at (100, 100): the time in the drawing's foreground colour on its fill
    // colour.
    const Color text = Rgb(255, 255, 0), back = Rgb(0, 0, 160);
    Row row;
    row.what = "clock";
    row.make = [&](PictureMaker& m) {
        m.SetColours(text, back);
        m.Drag(tool::kClock, {100, 100}, {100, 100});
        ASSERT_TRUE(m.Edit({105, 105}, {.timeFormat = [](graphics::TimeFormatData& d) {
                                d.formatIndex = 0;
                                d.transparent = 0;
                            }}));
    };
    const CRect box{100, 100, 200, 125};
    row.states = {{"any time", {}, {Somewhere(box, text), Somewhere(box, back)}}};
    Check(row);
}

TEST(EditorPictures, AlarmWindow)
{
    // The list's background as chosen in "报警配置：".
    Row row;
    row.what = "alarm window";
    row.make = [](PictureMaker& m) {
        m.Drag(tool::kAlarm, {100, 100}, {150, 300});
        ASSERT_TRUE(m.Edit({150, 200}, {.alarm = [](graphics::AlarmDialogData& d) {
                                d.background = kComboNavy.colour;
                                d.backgroundIndex = kComboNavy.entry;
                                d.alarm = kComboBands[0].colour;
                                d.alarmIndex = kComboBands[0].entry;
                                d.recovery = kComboBands[2].colour;
                                d.recoveryIndex = kComboBands[2].entry;
                                d.columns = {1, 1, 1, 1, 1, 1};
                            }}));
    };
    row.states = {{"no alarm", {}, {{{150, 250}, kComboNavy.colour}}}};
    Check(row);
}

// The rows of an image in which a colour shows, inside an area.
std::set<int> RowsOf(const QImage& image, const CRect& area, Color colour)
{
    std::set<int> rows;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (PixelAt(image, {x, y}) == colour)
                rows.insert(y);
    return rows;
}

TEST(EditorPictures, Trend)
{
    // Pen 1 in red over AI 1 from 0 to 100, "2.5分钟" (a sample every tick), over (100, 100, 500,
    // 400): at 20 the pen runs lower in the plot than at 80.
    static constexpr Color pen = Rgb(255, 0, 0);
    Row row;
    row.what = "trend";
    row.make = [](PictureMaker& m) {
        m.Drag(tool::kTrendCurve, {100, 100}, {500, 400});
        ASSERT_TRUE(m.Edit({300, 250}, {.trend = [](graphics::TrendDialogData& d) {
                                d.enabled = {1, 0, 0, 0};
                                d.penColours[0] = pen;
                                d.browse[0] = Browsed(kAi1);
                                d.names[0] = kAi1.name;
                                d.lows[0] = 0;
                                d.highs[0] = 100;
                                d.spanIndex = 0;
                            }}));
    };
    auto lowest = std::make_shared<int>(0);
    const CRect object{100, 100, 500, 400};
    State at20("AI 1 at 20", {{kAi1, 20}}, {});
    at20.ticks = 12;
    at20.check = [lowest, object](const QImage& image, ShownAtStation&) {
        const std::set<int> rows = RowsOf(image, object, pen);
        ASSERT_FALSE(rows.empty()) << "the pen shows";
        *lowest = *rows.rbegin();
    };
    State at80("AI 1 at 80", {{kAi1, 80}}, {});
    at80.ticks = 12;
    at80.check = [lowest, object](const QImage& image, ShownAtStation&) {
        const std::set<int> rows = RowsOf(image, object, pen);
        ASSERT_FALSE(rows.empty()) << "the pen shows";
        EXPECT_LT(*rows.begin(), *lowest - 50) << "the pen rises with the value";
    };
    row.states = {at20, at80};
    Check(row);
}

TEST(EditorPictures, XYCurve)
{
    // X from AI 1 and Y from AI 2, both 0 to 100, the curve in red over (100, 100, 500, 400): the
    // trace goes to the right and up as the values grow.
    const Color curve = kComboBands[0].colour;
    Row row;
    row.what = "X-Y curve";
    row.make = [curve](PictureMaker& m) {
        m.Drag(tool::kXYCurve, {100, 100}, {500, 400});
        ASSERT_TRUE(m.Edit({300, 250}, {.xy = [curve](graphics::XYCurveDialogData& d) {
                                d.xBrowse = Browsed(kAi1);
                                d.xName = kAi1.name;
                                d.yBrowse = Browsed(Point(kAI, 2));
                                d.yName = "AI-2";
                                d.xLow = d.yLow = 0;
                                d.xHigh = d.yHigh = 100;
                                d.xDivisions = d.yDivisions = 5;
                                d.colours[3] = curve;
                                d.colourIndices[3] = kComboBands[0].entry;
                            }}));
    };
    const CRect object{100, 100, 500, 400};
    const PointChoice ai2 = Point(kAI, 2);
    State low("both at 20", {{kAi1, 20}, {ai2, 20}}, {});
    State high("both at 80", {{kAi1, 80}, {ai2, 80}}, {});
    high.check = [object, curve](const QImage& image, ShownAtStation&) {
        // The segment from (20, 20) to (80, 80): its pixels run from lower left to upper right.
        int leftmost = object.right, leftRow = 0, rightmost = object.left, rightRow = 0;
        for (int y = object.top; y < object.bottom - 60; ++y)
            for (int x = object.left + 40; x < object.right; ++x)
                if (PixelAt(image, {x, y}) == curve) {
                    if (x < leftmost)
                        leftmost = x, leftRow = y;
                    if (x > rightmost)
                        rightmost = x, rightRow = y;
                }
        ASSERT_LT(leftmost, rightmost) << "the curve shows";
        EXPECT_GT(rightmost - leftmost, 150);
        EXPECT_LT(rightRow, leftRow - 100);
    };
    row.states = {low, high};
    Check(row);
}

// --- bitmaps -----------------------------------------------------------------------------------

// A bitmap file 40 x 30 of one colour.
Bytes SolidBitmap(Color colour)
{
    RgbImage image;
    image.width = 40;
    image.height = 30;
    image.pixels.assign(40 * 30, colour);
    return graphics::EncodeBmp(image);
}

constexpr Color kPicture = Rgb(200, 100, 50), kPicture0 = Rgb(220, 0, 0), kPicture1 = Rgb(0, 200, 0);

std::vector<DialogLink> BitmapLinks()
{
    return {DialogAnalogHide(), DialogDigitalHide(), DialogAnalogBlink(), DialogDigitalBlink(), DialogAnalogMove(0, 0),
            DialogAnalogMove(3),
            {"digital state pictures",
             [](graphics::AnimationLinkData& d) {
                 d.linkKind = 1;
                 d.stateSwitchOn = 1;
                 d.digitalBitmap.bitmap0 = "state0.bmp";
                 d.digitalBitmap.bitmap1 = "state1.bmp";
                 Pick(d.digitalBitmap, kDi3);
             },
             [](CPoint at, Color) {
                 return std::vector<State>{{"DI 3 at 0", {{kDi3, 0}}, {{at, kPicture0}}},
                                           {"DI 3 at 1", {{kDi3, 1}}, {{at, kPicture1}}}};
             }}};
}

TEST(EditorPictures, BitmapLinks)
{
    // "加入位图" puts the picture at (10, 10, 50, 40).
    for (const DialogLink& link : BitmapLinks()) {
        Row row;
        row.what = std::string("bitmap, ") + link.what;
        row.library = {{"picture.bmp", SolidBitmap(kPicture)},
                       {"state0.bmp", SolidBitmap(kPicture0)},
                       {"state1.bmp", SolidBitmap(kPicture1)}};
        row.make = [&link](PictureMaker& m) {
            m.InsertBitmap("picture.bmp");
            ASSERT_TRUE(m.Edit({30, 25}, {.link = link.link}));
        };
        row.states = link.states({30, 25}, kPicture);
        Check(row);
    }
}

// --- clickable objects and condition pop-ups ---------------------------------------------------

// The pop-up window "pop.wnd" as the editor saves it: a filled rectangle over (20, 20, 280, 180),
// which gives the window its size.
std::pair<std::string, std::function<void(PictureMaker&)>> PopupWindow()
{
    return {"pop.wnd", [](PictureMaker& m) {
                m.Drag(tool::kSolidRect, {20, 20}, {280, 180});
                m.Document().m_level = 9;
            }};
}

QSize PopupWindowSize()
{
    const graphics::ui::WindowFileSize size =
        graphics::ui::ReadWindowFileSize(graphics::g_workingFolder / "Project" / "Graph" / "pop.wnd");
    return {size.width, size.height};
}

TEST(EditorPictures, HotSpot)
{
    // A hot spot over (100, 100, 200, 150) that opens "pop.wnd" at (300, 200): unseen, and a click
    // opens the window in the size its file gives.
    auto chosen = std::make_shared<QSize>();
    Row row;
    row.what = "hot spot opening a pop-up window";
    row.windows = {PopupWindow()};
    row.make = [chosen](PictureMaker& m) {
        m.Drag(tool::kHotSpot, {100, 100}, {200, 150});
        ASSERT_TRUE(m.Edit({150, 125}, {.button = [chosen](graphics::ButtonSheet& s) {
                                s.basic.operation = graphics::operation::Mmi;
                                s.basic.mmiType = graphics::mmi::Window;
                                // "..." chose the window file: its name and the size of its header.
                                const std::filesystem::path file =
                                    graphics::g_workingFolder / "Project" / "Graph" / "pop.wnd";
                                s.basic.windowFile = "pop.wnd";
                                s.basic.windowPath = file.string();
                                *chosen = PopupWindowSize();
                                s.basic.windowWidth = chosen->width();
                                s.basic.windowHeight = chosen->height();
                                s.basic.popupLeft = 300;
                                s.basic.popupTop = 200;
                            }}));
    };
    State shown("clicked", {}, {{{150, 125}, kBack}});
    shown.clicks = {{150, 125}};
    shown.check = [chosen](const QImage&, ShownAtStation& station) {
        EXPECT_GT(chosen->width(), 200);
        EXPECT_GT(chosen->height(), 100);
        EXPECT_EQ(station.OpenedWindows(), (std::vector<QSize>{*chosen}));
    };
    row.states = {shown};
    Check(row);
}

TEST(EditorPictures, ConditionPopup)
{
    // "满足条件弹出" on DI 3 "=1" opening "pop.wnd": nothing while DI 3 is 0, the window in its
    // file's size once it is 1.
    auto chosen = std::make_shared<QSize>();
    Row row;
    row.what = "condition pop-up";
    row.windows = {PopupWindow()};
    row.make = [chosen](PictureMaker& m) {
        m.Drag(tool::kPopup, {100, 100}, {130, 130});
        ASSERT_TRUE(m.Edit({115, 115}, {.condPop =
                                            [](graphics::CondPopSetData& d) {
                                                PickPoint(d.browse, d.pointName, kDi3);
                                                d.condition = 1;
                                            },
                                        .popupWindow =
                                            [chosen](graphics::PopupWindowData& d) {
                                                d.name = "pop.wnd";
                                                *chosen = PopupWindowSize();
                                                d.width = chosen->width();
                                                d.height = chosen->height();
                                            }}));
    };
    State quiet("DI 3 at 0", {{kDi3, 0}}, {});
    quiet.check = [](const QImage&, ShownAtStation& station) { EXPECT_TRUE(station.OpenedWindows().empty()); };
    State fired("DI 3 at 1", {{kDi3, 1}}, {});
    fired.check = [chosen](const QImage&, ShownAtStation& station) {
        EXPECT_EQ(station.OpenedWindows(), (std::vector<QSize>{*chosen}));
    };
    row.states = {quiet, fired};
    Check(row);
}

TEST(EditorPictures, ButtonCommand)
{
    // "数据库操作" DAO to AO 2 of station 1, 幅度 37.5: a click sends the frame the editor built.
    Row row;
    row.what = "button command";
    row.make = [](PictureMaker& m) {
        m.Drag(tool::kButton, {100, 100}, {220, 150});
        ASSERT_TRUE(m.Edit({160, 125}, {.button = [](graphics::ButtonSheet& s) {
                                s.basic.operation = graphics::operation::Database;
                                s.basic.station = 1;
                                s.basic.dbKind = graphics::point_kind::AO;
                                s.basic.dbPointName = "AO-2";
                                s.basic.dbPointNumber = 2;
                                s.basic.commandIndex = graphics::db_command::DAO;
                                s.basic.dbAmplitude = 37.5;
                                s.basic.confirm = 0;
                                s.basic.password = 0;
                            }}));
    };
    // int32 length 35, "DAO", station 1, kind 3 (AO), point 2, 37.5 and speed 0 as doubles.
    const Bytes dao = {0x23, 0, 0, 0, 'D', 'A', 'O', 1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,
                       0,    0, 0, 0, 0,   0xC0, 0x42, 0x40, 0, 0, 0, 0, 0, 0, 0, 0};
    State clicked("clicked", {}, {});
    clicked.clicks = {{160, 125}};
    // The release stops the ramp: "HDA" of the same point.
    const Bytes hda = {0x13, 0, 0, 0, 'H', 'D', 'A', 1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0};
    clicked.check = [dao, hda](const QImage&, ShownAtStation& station) {
        if (const auto frames = station.SentFrames()) {
            ASSERT_GE(frames->size(), 2u);
            EXPECT_EQ(frames->front(), dao);
            for (std::size_t i = 1; i < frames->size(); ++i)
                EXPECT_EQ((*frames)[i], hda) << i;
        }
        // What the station stores to send, as it read it.
        ASSERT_EQ(station.Objects().size(), 1u);
        const auto* button = dynamic_cast<const graphics::CQVButton*>(station.Objects().front().get());
        ASSERT_TRUE(button);
        const auto frame = button->command.CommandFrame();
        EXPECT_EQ(Bytes(frame.begin(), frame.end()), dao);
    };
    row.states = {clicked};
    Check(row);
}

// --- faceplates ---------------------------------------------------------------------------------

// The damper's faceplate as the sheet appends it (its apply step) over a navy panel: its pointers,
// bound to no point, stand at rest as the editor draws them, triangles on the panel and on their
// buttons, not squares of the picture's background; its first switch text, given DI 3 in its
// dialog (nothing else touched), is white in either state, as in the editor.
TEST(EditorPictures, DamperFaceplate)
{
    constexpr Color kPanel = Rgb(0, 0, 128);
    constexpr Color kWhite = Rgb(255, 255, 255);
    Row row;
    row.what = "damper faceplate";
    RgbImage panel;
    panel.width = 160;
    panel.height = 470;
    panel.pixels.assign(160 * 470, kPanel);
    row.library = {{"调节门手操器.bmp", graphics::EncodeBmp(panel)}};
    row.make = [](PictureMaker& m) {
        const std::vector<std::string> texts{"开", "关", "增", "减"};
        ASSERT_EQ(graphics::GenerateFaceplate(m, "调节门手操器", texts, graphics::g_workingFolder).appended, 27);
        ASSERT_TRUE(m.Edit({50, 110}, {.switchText = [](graphics::SwitchDialogData& d) {
                                d.browse = Browsed(kDi3);
                                d.pointName = kDi3.name;
                            }}));
    };
    const auto check = [](const QImage& image, ShownAtStation&) {
        // The white pointers: up at (32, 348, 50, 362), left at (67, 298, 79, 306).
        EXPECT_EQ(Hex(PixelAt(image, {33, 349})), Hex(kPanel)) << "beside the upward pointer's tip";
        EXPECT_EQ(Hex(PixelAt(image, {41, 358})), Hex(kWhite)) << "the upward pointer";
        EXPECT_EQ(Hex(PixelAt(image, {68, 299})), Hex(kPanel)) << "beside the leftward pointer's tip";
        EXPECT_EQ(Hex(PixelAt(image, {76, 302})), Hex(kWhite)) << "the leftward pointer";
        // The blue arrow (119, 260, 134, 275) on the button (115, 255, 140, 280): beside its tip the
        // button's face.
        EXPECT_EQ(Hex(PixelAt(image, {120, 261})), Hex(PixelAt(image, {136, 267}))) << "beside the arrow's tip";
        // The switch text at (45, 106): white ink, none dark.
        const CRect box{45, 106, 70, 124};
        EXPECT_TRUE(ShownIn(image, box, kWhite));
        EXPECT_FALSE(ShownIn(image, box, Rgb(0, 0, 0)));
    };
    State off("DI 3 at 0", {{kDi3, 0}}, {});
    off.check = check;
    State on("DI 3 at 1", {{kDi3, 1}}, {});
    on.check = check;
    row.states = {off, on};
    Check(row);
}

// --- the selection ----------------------------------------------------------------------------

// The editor stores each object's selection with it: a picture saved while its objects are
// selected shows at both stations pixel for pixel as the same picture saved with nothing selected
// (no handles), and the stations read its objects as not selected.
TEST(EditorPictures, SavedWhileSelected)
{
    station::test::ScratchFolder folder;
    const std::filesystem::path plain = folder.path() / "plain.grap", selected = folder.path() / "selected.grap";
    {
        const PointDatabase db = StationOnePoints();
        PictureMaker maker(db, kBack, folder.path());
        maker.SetColours(kInk, kFill);
        maker.Drag(tool::kSolidRect, {20, 20}, {120, 80});
        maker.Drag(tool::kHollowRect, {150, 20}, {250, 80});
        maker.Drag(tool::kSolEllipse, {280, 20}, {380, 80});
        maker.Drag(tool::kSolSector, {410, 20}, {510, 80});
        maker.Drag(tool::kLine, {540, 20}, {640, 80});
        maker.Figure(tool::kFoldLine, {{670, 20}, {770, 50}, {700, 90}});
        maker.Figure(tool::kSolPolygon, {{800, 20}, {950, 20}, {900, 90}});
        maker.Text({20, 130}, "文字");
        maker.Drag(tool::kData, {150, 130}, {250, 160});
        maker.Drag(tool::kBar, {280, 120}, {310, 220});
        maker.Drag(tool::kButton, {340, 130}, {440, 170});
        // (No clock: two stations ticked one after the other may show different seconds.)
        maker.Drag(tool::kSwitch, {630, 130}, {700, 160});
        maker.Drag(tool::kPointer, {730, 130}, {750, 150});
        maker.Drag(tool::kAlarm, {20, 260}, {480, 400});
        maker.Drag(tool::kTrendCurve, {500, 260}, {950, 450});
        maker.Drag(tool::kXYCurve, {20, 480}, {480, 760});
        maker.Save(plain);
        maker.SelectAll();
        for (const auto& o : maker.Document().GetObjectList())
            ASSERT_EQ(o->selected, 1) << o->caption;
        maker.SaveAsItStands(selected);
    }
    for (const auto& make : {ShownAtTurvel, ShownAtPelmonB}) {
        const auto asSaved = make(), asSelected = make();
        SCOPED_TRACE(asSaved->Name());
        asSaved->Open(plain);
        asSelected->Open(selected);
        for (const auto& o : asSelected->Objects())
            EXPECT_EQ(o->selected, 0) << o->caption;
        for (int tick = 0; tick < 2; ++tick) {
            const QImage expected = asSaved->Tick(), shown = asSelected->Tick();
            ASSERT_EQ(shown.size(), expected.size());
            int differing = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    differing += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << "pixels that differ at tick " << tick;
        }
    }
}

} // namespace
} // namespace dcs::station::seam
