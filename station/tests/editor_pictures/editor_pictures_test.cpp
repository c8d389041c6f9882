// What the graphics editor makes, both operator stations show as its engineer set it: every
// dynamic object kind and every animation link made through the editor's drawing tools and its
// own dialogs (worked as a user works them, closed with their "确定"), saved by the editor's
// document, then read by Turvel's and PelmonB's picture loading and drawn by their views with the
// points in each state; the pixels show what the engineer chose.
#include "graphic_editor/doc/drawing_tools.h"
#include "graphics/model/type_codes.h"
#include "station/tests/editor_pictures/picture_maker.h"
#include "station/tests/editor_pictures/shown_picture.h"
#include "station/turvel/tests/turvel_fixture.h"

#include <gtest/gtest.h>

#include <functional>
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

constexpr int kAI = graphics::point_kind::AI, kDI = graphics::point_kind::DI;

// A point of station 1 as the browser gives it.
PointChoice Point(int kind, int number)
{
    static const char* const names[] = {"AI", "TC", "RT", "AO", "DI", "DO", "AM", "DM", "TM"};
    return {std::string(names[kind]) + "-" + std::to_string(number), 1, kind, number};
}

// A pixel the window must show.
struct Probe {
    CPoint at;
    Color colour;
};

// One state of the points and what the window shows in it; a blinking state shows its colour and
// the background on alternate ticks.
struct State {
    std::string what;
    std::vector<std::pair<PointChoice, double>> points;
    std::vector<Probe> shows;
    bool blinks = false;
};

struct Row {
    std::string what;
    std::function<void(PictureMaker&)> make;
    std::vector<State> states;
};

// The picture each row makes, saved by the editor and shown at both stations.
void Check(const Row& row)
{
    SCOPED_TRACE(row.what);
    station::test::ScratchFolder folder;
    const std::filesystem::path file = folder.path() / "made.grap";
    {
        const PointDatabase db = StationOnePoints();
        PictureMaker maker(db, kBack);
        maker.SetColours(kInk, kFill);
        row.make(maker);
        maker.Save(file);
    }
    for (const auto& shown : {ShownAtTurvel(), ShownAtPelmonB()}) {
        SCOPED_TRACE(shown->Name());
        shown->Open(file);
        for (const State& state : row.states) {
            SCOPED_TRACE(state.what);
            for (const auto& [point, value] : state.points)
                shown->SetValue(point.kind, point.number, value);
            // Two ticks: a blink shows on one of them.
            const QImage first = shown->Tick();
            const QImage second = shown->Tick();
            for (const Probe& p : state.shows) {
                const std::set<Color> seen{PixelAt(first, p.at), PixelAt(second, p.at)};
                const std::set<Color> expected = state.blinks ? std::set<Color>{p.colour, kBack} : std::set<Color>{p.colour};
                EXPECT_EQ(seen, expected) << "at " << p.at.x << "," << p.at.y;
            }
        }
    }
}

// --- the filled shapes ------------------------------------------------------------------------

struct FilledKind {
    const char* what;
    int tool;
};
constexpr FilledKind kFilledKinds[] = {{"filled rectangle", tool::kSolidRect},
                                       {"rounded rectangle", tool::kSolRoundRect},
                                       {"filled ellipse", tool::kSolEllipse},
                                       {"filled polygon", tool::kSolPolygon}};

// The shape over (100, 100, 300, 200), the polygon through its corners.
void DrawFilled(PictureMaker& m, int tool)
{
    if (tool == tool::kSolPolygon)
        m.Figure(tool, {{100, 100}, {300, 100}, {300, 200}, {100, 200}});
    else
        m.Drag(tool, {100, 100}, {300, 200});
}

constexpr CPoint kCentre{200, 150};

struct FilledLink {
    const char* what;
    std::function<void(graphics::DynamicSheet&)> sheet;
    std::vector<State> states;
};

std::vector<FilledLink> FilledLinks()
{
    const PointChoice ai = Point(kAI, 1), di = Point(kDI, 3);
    return {
        {"analog fill colour",
         [ai](graphics::DynamicSheet& s) {
             s.basic.changeColour = true;
             s.colour.linkKind = 0;
             s.colour.analogPoint = ai;
             s.colour.values = {10, 20, 30, 40, 50};
             s.colour.colours = kBands;
         },
         {{"AI 1 at 5", {{ai, 5}}, {{kCentre, kBands[0]}}},
          {"AI 1 at 15", {{ai, 15}}, {{kCentre, kBands[1]}}},
          {"AI 1 at 25", {{ai, 25}}, {{kCentre, kBands[2]}}},
          {"AI 1 at 45", {{ai, 45}}, {{kCentre, kBands[4]}}}}},
        {"digital fill colour",
         [di](graphics::DynamicSheet& s) {
             s.basic.changeColour = true;
             s.colour.linkKind = 1;
             s.colour.digitalPoint = di;
             s.colour.digitalColour0 = kState0;
             s.colour.digitalColour1 = kState1;
         },
         {{"DI 3 at 0", {{di, 0}}, {{kCentre, kState0}}}, {"DI 3 at 1", {{di, 1}}, {{kCentre, kState1}}}}},
        {"analog hide above 50",
         [ai](graphics::DynamicSheet& s) {
             s.basic.hide = true;
             s.hideMove.choice = 0;
             s.hideMove.analogPoint = ai;
             s.hideMove.value = 50;
             s.hideMove.condition = 0;
         },
         {{"AI 1 at 60", {{ai, 60}}, {{kCentre, kBack}}}, {"AI 1 at 40", {{ai, 40}}, {{kCentre, kFill}}}}},
        {"digital hide on 1",
         [di](graphics::DynamicSheet& s) {
             s.basic.hide = true;
             s.hideMove.choice = 1;
             s.hideMove.digitalPoint = di;
             s.hideMove.state = 1;
         },
         {{"DI 3 at 1", {{di, 1}}, {{kCentre, kBack}}}, {"DI 3 at 0", {{di, 0}}, {{kCentre, kFill}}}}},
        {"analog blink above 50",
         [ai](graphics::DynamicSheet& s) {
             s.basic.blink = true;
             s.blink.choice = 0;
             s.blink.analogPoint = ai;
             s.blink.value = 50;
             s.blink.condition = 0;
         },
         {{"AI 1 at 60", {{ai, 60}}, {{kCentre, kFill}}, true}, {"AI 1 at 40", {{ai, 40}}, {{kCentre, kFill}}}}},
        {"digital blink on 1",
         [di](graphics::DynamicSheet& s) {
             s.basic.blink = true;
             s.blink.choice = 1;
             s.blink.digitalPoint = di;
             s.blink.state = 1;
         },
         {{"DI 3 at 1", {{di, 1}}, {{kCentre, kFill}}, true}, {"DI 3 at 0", {{di, 0}}, {{kCentre, kFill}}}}},
        {"analog move right, 下限 0 上限 100 距离 200",
         [ai](graphics::DynamicSheet& s) {
             s.basic.move = true;
             s.hideMove.choice = 3;
             s.hideMove.movePoint = ai;
             s.hideMove.low = 0;
             s.hideMove.high = 100;
             s.hideMove.distance = 200;
             s.hideMove.direction = 0;
         },
         {{"AI 1 at 100", {{ai, 100}}, {{{kCentre.x + 200, kCentre.y}, kFill}, {{110, 150}, kBack}}},
          {"AI 1 at 50", {{ai, 50}}, {{{kCentre.x + 100, kCentre.y}, kFill}, {{110, 150}, kBack}}},
          {"AI 1 at 0", {{ai, 0}}, {{kCentre, kFill}, {{kCentre.x + 200, kCentre.y}, kBack}}}}},
    };
}

TEST(EditorPictures, FilledShapesLinks)
{
    for (const FilledKind& kind : kFilledKinds)
        for (const FilledLink& link : FilledLinks()) {
            Row row;
            row.what = std::string(kind.what) + ", " + link.what;
            row.make = [&kind, &link](PictureMaker& m) {
                DrawFilled(m, kind.tool);
                ASSERT_TRUE(m.Edit(kCentre, {.sheet = link.sheet}));
            };
            row.states = link.states;
            Check(row);
        }
}

} // namespace
} // namespace dcs::station::seam
