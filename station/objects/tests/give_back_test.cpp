// What the text displays give back to the picture before they draw, and the picture's objects by
// place that a give-back draws again: a text on the picture that repeats its drawing over an
// unchanged canvas draws nothing; a tick gives back what all its displays leave in one walk, each
// object drawn again once, and an opaque text as wide as the last gives nothing back; an opaque
// text drawn again as it was blends its ink once over what it left; the places
// find every object a drawing in an area may meet (those that stay, the text displays where they
// stand now, a group by its members, a list that changed under the index).
#include "graphics/model/group.h"
#include "station/objects/group.h"
#include "graphics/model/type_codes.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/draw/recording_context.h"
#include "station/objects/clock.h"
#include "station/objects/data.h"
#include "station/objects/display_tick.h"
#include "station/objects/picture_places.h"
#include "station/objects/solid_rect.h"
#include "station/objects/switch.h"
#include "station/objects/testing/canvas_difference.h"
#include "station/objects/testing/give_back_probe.h"
#include "station/objects/testing/station_fixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dcs::station {
namespace {

namespace code = graphics::type_code;
constexpr Color kWhite = Rgb(255, 255, 255);

// A text display of each kind on the picture (no background of its own), its redraw and the
// change of what it shows.
struct TextOnPicture {
    const char* what;
    std::shared_ptr<graphics::CDraw> display;
    std::function<void(DrawContext&)> redraw;
    std::function<void()> change;
};

// A text display of station 1 in a 16-unit font at `origin` with the 10 by 10 box of the load,
// transparent (1) or not (0), on a white picture.
template <class Display>
std::shared_ptr<Display> textDisplay(int typeCode, CPoint origin, int transparent)
{
    auto d = std::make_shared<Display>();
    d->typeCode = typeCode;
    d->textOrigin = origin;
    d->shapeRect = d->position = TextBox(origin, 10, 10);
    d->font.height = 16;
    d->transparent = transparent;
    d->backColour = kWhite;
    return d;
}

std::shared_ptr<CData> valueAt(CPoint origin, float v, int transparent = 0)
{
    auto d = textDisplay<CData>(code::CData, origin, transparent);
    d->valueFormat = "%5.1f";
    d->value = v;
    return d;
}

std::vector<TextOnPicture> TextsOnPicture()
{
    auto value = valueAt({20, 30}, 12.5f, 1);
    auto state = textDisplay<CSwitch>(code::CSwitch, {20, 30}, 1);
    state->text0 = "停止";
    state->text1 = "运行";
    state->digitalState = 1;
    auto clock = textDisplay<CClock>(code::CClock, {20, 30}, 1);
    clock->format = "%H:%M:%S";
    clock->SetTime(1700000000);
    return {
        {"value", value, [value](DrawContext& dc) { value->DrawDynamic(dc); }, [value] { value->value = 7.25f; }},
        {"switch", state, [state](DrawContext& dc) { state->DrawDynamic(dc); }, [state] { state->digitalState = 0; }},
        {"clock", clock, [clock](DrawContext& dc) { clock->DrawDynamic(dc); }, [clock] { clock->SetTime(1700000001); }},
    };
}

TEST(GiveBack, ATextOnThePictureRepeatingItsDrawingOverAnUnchangedCanvasGivesNothingBack)
{
    // The first drawing gives the box of the load back; the same text over the same canvas draws
    // nothing; over a canvas changed under it, it gives its text's area back and draws it again;
    // another text gives back.
    for (const TextOnPicture& row : TextsOnPicture())
        EXPECT_EQ(test::RunGiveBackSteps(row.display, row.redraw, {22, 32, 30, 40}, row.change),
                  (test::GiveBackSteps{1, 0, true, 1, true, 1}))
            << row.what;
}

TEST(GiveBack, ATickGivesBackWhatItsDisplaysLeaveInOneWalk)
{
    // Under three opaque values and an opaque clock, a piece of picture as large as the window.
    auto under = std::make_shared<test::DrawCounter>(CRect{0, 0, 300, 120});
    graphics::DrawObjectList picture{under};
    std::vector<std::shared_ptr<CData>> values;
    for (int i = 0; i < 3; ++i) {
        values.push_back(valueAt({10 + 90 * i, 10}, 12345.0f));
        picture.push_back(values.back());
    }
    auto clock = textDisplay<CClock>(code::CClock, {10, 60}, 0);
    clock->format = "%H:%M:%S";
    clock->SetTime(1700000000);
    picture.push_back(clock);
    SetPicture(picture);
    StationCanvas canvas;
    canvas.Resize(QSize(300, 120), kWhite);
    const auto tick = [&] {
        const int before = under->draws;
        StationCanvas::Session session(canvas);
        RedrawObjects(picture, session.dc(), StationTickTable());
        return under->draws - before;
    };
    EXPECT_EQ(tick(), 0) << "the new boxes cover the boxes of the load";
    // Shorter texts: what each left beyond its new box, given back at once; the next second, as
    // wide, leaves nothing beyond the clock's box.
    for (const auto& v : values)
        v->value = 1.0f;
    clock->SetTime(1700000001);
    EXPECT_EQ(tick(), 1);
    clock->SetTime(1700000002);
    EXPECT_EQ(tick(), 0) << "the clock alone, as wide as before";
}

TEST(GiveBack, AnOpaqueTextDrawnAgainAsItWasBlendsItsInkOnceOverWhatItLeft)
{
    // Italic texts whose glyphs stand out of their cells, where a drawing over the ink it left
    // there would blend it again, darker each time; where the picture is shown at 1.5 across or
    // more, the value's box has an outline two pixels wide besides, a pixel beyond the box. Drawn
    // again as it was, the display leaves every pixel as its first drawing did. Over a red drawing
    // made since across the end of its box and what it left beyond it, it fills its box as before,
    // draws its ink beyond the box over the red once (no pixel of the ink is left pure red) and
    // leaves it so when drawn again. It keeps all it left as its own.
    const LogFont italic{.height = 20, .italic = 1, .faceName = "宋体"};
    const auto check = [](auto display, const std::string& what, const Mapping& mapping) {
        StationCanvas canvas;
        canvas.Resize(QSize(300, 200), kWhite);
        StationCanvas::Session session(canvas, mapping);
        display->DrawDynamic(session.dc());
        const CRect first = display->painted.Area();
        const QImage alone = canvas.Image().copy();
        ASSERT_FALSE(HoldsRect(display->shapeRect, first)) << what << ": nothing beyond the box";
        for (int again = 1; again <= 2; ++again) {
            display->DrawDynamic(session.dc());
            EXPECT_EQ(display->painted.Area(), first) << what << ", drawn again " << again;
            const auto left = test::DifferingPixels(canvas.Image(), alone);
            EXPECT_EQ(left.count, 0) << what << ", drawn again " << again << ": from " << left.x << "," << left.y;
        }
        const CRect redArea{display->shapeRect.right - 8, first.top, first.right, first.bottom};
        session.dc().FillRect(redArea, Rgb(255, 0, 0));
        // Their pixels.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        const PainterContext pixels(painter, mapping);
        const QRect box = pixels.LPtoDP(display->shapeRect), red = pixels.LPtoDP(redArea);
        QImage over;
        for (int again = 1; again <= 3; ++again) {
            display->DrawDynamic(session.dc());
            const std::string drawn = what + ", over the red, drawn again " + std::to_string(again);
            EXPECT_EQ(display->painted.Area(), first) << drawn;
            const QImage& now = canvas.Image();
            int inBox = 0, outside = 0, pureRed = 0;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x) {
                    const bool same = now.pixel(x, y) == alone.pixel(x, y);
                    if (box.contains(x, y))
                        inBox += !same;
                    else if (!red.contains(x, y))
                        outside += !same;
                    else if (alone.pixel(x, y) != qRgb(255, 255, 255) && now.pixel(x, y) == qRgb(255, 0, 0))
                        ++pureRed;
                }
            EXPECT_EQ(inBox, 0) << drawn << ": in the box";
            EXPECT_EQ(outside, 0) << drawn << ": beyond the red";
            EXPECT_EQ(pureRed, 0) << drawn << ": ink left out";
            if (again > 1) {
                const auto left = test::DifferingPixels(now, over);
                EXPECT_EQ(left.count, 0) << drawn << ": from " << left.x << "," << left.y;
            }
            over = now.copy();
        }
    };
    const std::pair<const char*, Mapping> scales[] = {
        {"0.75", {0, 0, 0.75, 0.75}},
        {"1", {0, 0, 1, 1}},
        {"2 across, 2.4 down", {0, 0, 2, 2.4}},
        {"1.8 across, 1.22 down, offset", {-37, -11, 1.8, 1.22}},
    };
    for (const auto& [scale, mapping] : scales) {
        auto value = valueAt({20, 30}, 12345.0f);
        value->font = italic;
        check(value, std::string("value at ") + scale, mapping);
        auto state = textDisplay<CSwitch>(code::CSwitch, {20, 30}, 0);
        state->font = italic;
        state->faceName = italic.faceName;
        state->text1 = "运行";
        state->background1 = Rgb(0, 0, 255);
        state->digitalState = 1;
        check(state, std::string("switch at ") + scale, mapping);
    }
}

TEST(PicturePlaces, FindTheObjectsADrawingInAnAreaMayMeetInListOrder)
{
    // Shapes far apart and one 15 units beside another's (a drawing reaches 20 beyond its
    // rectangle), a value display, a group whose member value stands outside the group's
    // rectangle once drawn, and a panel under all of them over more of the grid than it takes.
    auto far = test::Placed<CSolidRect>(code::CSolidRect, {1000, 1000, 1100, 1100});
    auto value = valueAt({500, 500}, 1.0f);
    auto member = valueAt({300, 300}, 2.0f);
    auto group = std::make_shared<CGroup>();
    group->TakeMembers({test::Placed<CSolidRect>(code::CSolidRect, {300, 300, 320, 320}), member}, {300, 300, 320, 320}, kWhite);
    graphics::DrawObjectList picture{test::Placed<CSolidRect>(code::CSolidRect, {0, 0, 100, 100}), far, value, group,
                                     test::Placed<CSolidRect>(code::CSolidRect, {115, 0, 200, 100}),
                                     test::Placed<CSolidRect>(code::CSolidRect, {-50000, -50000, 50000, 50000})};
    SetPicture(picture);
    PicturePlaces& places = *value->picture;
    using Found = std::vector<std::size_t>;
    EXPECT_EQ(places.Meeting({50, 50, 110, 60}), (Found{0, 4, 5})) << "5 units apart: within the reach";
    EXPECT_EQ(places.Meeting({50, 50, 90, 60}), (Found{0, 5})) << "25 units apart";
    EXPECT_EQ(places.Meeting({0, 0, 40, 60}), (Found{0, 5}));
    EXPECT_EQ(places.Meeting({700, 500, 710, 510}), Found{5});
    // The value's text reaches further than its box of the load: it is found where it stands.
    RecordingContext dc;
    value->value = 12345.0f;
    value->DrawDynamic(dc); // "12345.0": 7 bytes of 6 units
    EXPECT_EQ(places.Meeting({535, 500, 545, 510}), (Found{2, 5}));
    member->value = 12345.0f;
    member->DrawDynamic(dc);
    EXPECT_EQ(places.Meeting({335, 300, 345, 310}), (Found{3, 5}));
    // An object more in the list: the index follows the list.
    picture.push_back(test::Placed<CSolidRect>(code::CSolidRect, {40, 40, 60, 60}));
    EXPECT_EQ(places.Meeting({0, 0, 40, 60}), (Found{0, 5, 6}));
}

} // namespace
} // namespace dcs::station
