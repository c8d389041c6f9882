// The sample picture of PelmonB's lines, groups, texts and bitmaps.
#include "station/pelmonb/objects/testing/pelmon_lines_sample.h"

#include "graphics/model/fold_line.h"
#include "graphics/model/group.h"
#include "graphics/model/line.h"
#include "graphics/model/my_bitmap.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"
#include "station/objects/testing/display_sample.h"
#include "station/pelmonb/objects/pelmon_classes.h"

namespace dcs::station::pelmonb::test {

namespace {

namespace code = graphics::type_code;
// Builds a picture from the editor's own model classes, stores it to bytes and loads those bytes
// through PelmonB's class registry, so callers get objects made the way a stored picture makes
// them. The small helpers create one kind of object each and pass it to placed, which fills in the
// common fields and appends it; editorPicture then sets the links on the returned pointers. The
// order of the calls is therefore the order of the list.
constexpr int kAI = 0, kDI = 4;
constexpr Color kBack = kLinesSampleBackground;

// Appends the object and returns the same pointer, so fields set by the caller afterwards still
// reach the listed object. Station 1 is given to everything placed here; group members do not pass
// through and get no station from it.
template <class T>
std::shared_ptr<T> placed(graphics::DrawObjectList& list, std::shared_ptr<T> o, int typeCode)
{
    o->typeCode = typeCode;
    o->backColour = kBack;
    o->station = 1;
    list.push_back(o);
    return o;
}

std::shared_ptr<graphics::CLine> line(graphics::DrawObjectList& l, CPoint a, CPoint b, Color colour, int width)
{
    return placed(l, std::make_shared<graphics::CLine>(a.x, a.y, b.x, b.y, colour, width), code::CLine);
}

// Binds the line to AI 1. Colours and limits are matched by position: the first blue goes with 20,
// the red with 100, so both lists must keep the same length and order.
void bands(graphics::CLine& l)
{
    l.linkKind = 0;
    l.pointKind = kAI;
    l.pointNumber = 1;
    l.colourLinkOn = 1;
    l.rangeColours = {Rgb(0, 0, 255), Rgb(0, 160, 255), Rgb(0, 200, 0), Rgb(255, 200, 0), Rgb(255, 0, 0)};
    l.rangeValues = {20, 40, 60, 80, 100};
}

// Even points lie at y 1 and odd ones at y 0: (0, 1), (0.25, 0), (0.5, 1), (0.75, 0), (1, 1). The
// rest of the array stays zero, so users must pass the count 5 along with it.
graphics::VertexArray zigzag()
{
    graphics::VertexArray v{};
    const float xs[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < 5; ++i)
        v[i] = {xs[i], i % 2 == 0 ? 1.0f : 0.0f};
    return v;
}

// The text starts at the top left corner of its rectangle. The face name is passed twice, inside
// the font and by itself, and both come from the same LogFont.
std::shared_ptr<graphics::CText> text(graphics::DrawObjectList& l, const CRect& r, const std::string& s, int fontChosen,
                                      const LogFont& font, Color colour)
{
    auto t = std::make_shared<graphics::CText>(r, s, r.left, r.top, fontChosen, font, font.faceName, colour, kBack);
    t->transparent = 1;
    return placed(l, t, code::CText);
}

graphics::DrawObjectList editorPicture()
{
    graphics::DrawObjectList l;
    const Color white = Rgb(255, 255, 255);
    // Row 1: lines banded by AI 1 (horizontal, falling), dashed, by DI 1 (vertical), blinking by DI 3.
    bands(*line(l, {20, 40}, {180, 40}, white, 4));
    bands(*line(l, {20, 60}, {180, 110}, white, 3));
    auto dashed = line(l, {200, 40}, {360, 40}, Rgb(255, 255, 0), 1);
    dashed->dashed = 1;
    dashed->dashKind = 0;
    auto vertical = line(l, {380, 20}, {380, 110}, white, 4);
    vertical->linkKind = 1;
    vertical->pointKind = kDI;
    vertical->pointNumber = 1;
    vertical->stateColourOn = 1;
    vertical->stateColour0 = Rgb(90, 90, 90);
    vertical->stateColour1 = Rgb(0, 220, 0);
    auto blinking = line(l, {400, 110}, {520, 20}, Rgb(255, 80, 80), 3);
    blinking->linkKind = 1;
    blinking->pointKind = kDI;
    blinking->pointNumber = 3;
    blinking->blink = 1;
    blinking->blinkState = 1;

    // Row 2: a banded polyline on AI 1 and one moving right with AI 2.
    auto banded = placed(l, std::make_shared<graphics::CFoldLine>(CRect{20, 140, 180, 190}, zigzag(), 5, white, 3), code::CFoldLine);
    banded->linkKind = 0;
    banded->pointKind = kAI;
    banded->pointNumber = 1;
    banded->colourLinkOn = 1;
    banded->rangeColours = {Rgb(0, 0, 255), Rgb(0, 160, 255), Rgb(0, 200, 0), Rgb(255, 200, 0), Rgb(255, 0, 0)};
    banded->rangeValues = {20, 40, 60, 80, 100};
    auto moving = placed(l, std::make_shared<graphics::CFoldLine>(CRect{200, 140, 280, 190}, zigzag(), 5, Rgb(255, 140, 0), 2),
                         code::CFoldLine);
    moving->linkKind = 0;
    moving->pointKind = kAI;
    moving->pointNumber = 2;
    moving->moveOn = 1;
    moving->moveLow = 0.0;
    moving->moveHigh = 100.0;
    moving->moveDistance = 100;
    moving->moveDirection = 0;
    // Copied from the object's own rectangle, so that a change to the coordinates above carries
    // over to the origin of the move.
    moving->moveOrigin = moving->shapeRect;

    // A group of a filled rectangle and a line, hidden while DI 2 is 1.
    graphics::DrawObjectList members;
    // The members are given their type codes by hand instead of going through placed, which would
    // also append them to the picture as objects of their own, beside the group.
    auto box = std::make_shared<graphics::CSolidRect>(CRect{420, 140, 500, 190}, Rgb(0, 90, 160), Rgb(0, 60, 120), 1);
    box->typeCode = code::CSolidRect;
    members.push_back(box);
    auto cross = std::make_shared<graphics::CLine>(420, 140, 500, 190, white, 2);
    cross->typeCode = code::CLine;
    members.push_back(cross);
    auto group = std::make_shared<graphics::CGroup>();
    // The group's rectangle is the one both members share, 420 to 500 by 140 to 190. If a member
    // is moved or resized, this rectangle has to follow.
    group->TakeMembers(members, {420, 140, 500, 190}, kBack);
    group->typeCode = code::CGroup;
    group->linkKind = 1;
    group->pointKind = kDI;
    group->pointNumber = 2;
    group->hideOn = 1;
    group->hideState = 1;
    placed(l, group, code::CGroup);

    // Row 3: texts across and down, the default font and a stored one.
    LogFont song;
    song.height = 24;
    song.weight = 400;
    song.charSet = 134;
    song.faceName = "SimSun";
    text(l, {20, 220, 200, 250}, "一号给水泵", 1, song, Rgb(255, 255, 255));
    text(l, {20, 260, 200, 290}, "默认字体 Arial", 0, song, Rgb(255, 220, 120));
    LogFont down = song;
    // Escapement counts tenths of a degree counterclockwise, so 2700 is 270 degrees and the text
    // runs down its narrow, tall rectangle. Only this field differs from the horizontal font.
    down.escapement = 2700;
    text(l, {220, 220, 250, 380}, "汽包水位", 1, down, Rgb(120, 255, 120));
    LogFont byDefault = song;
    byDefault.escapement = 900;
    text(l, {260, 220, 290, 380}, "除氧器", 0, byDefault, Rgb(120, 200, 255));

    // Bitmaps: a static one, one moving down with AI 2, one blinking by DI 1.
    const Bytes face = station::test::GaugeFaceBitmap(80, 50);
    auto still = placed(l, std::make_shared<graphics::CMyBitmap>(CRect{320, 220, 400, 270}, "gauge.bmp"), code::CMyBitmap);
    // All three bitmaps take the same 80 x 50 image. The sliding one has a rectangle of 60 x 40,
    // so there image and rectangle differ in size.
    still->TakeImage(face);
    auto sliding = placed(l, std::make_shared<graphics::CMyBitmap>(CRect{420, 220, 480, 260}, "gauge.bmp"), code::CMyBitmap);
    sliding->TakeImage(face);
    sliding->linkKind = 0;
    sliding->pointKind = kAI;
    sliding->pointNumber = 2;
    sliding->moveFlag = 1;
    sliding->moveMinimum = 0.0;
    sliding->moveMaximum = 100.0;
    sliding->moveDistance = 80;
    sliding->moveDirection = 3;
    // The base of the move is the rectangle as placed, copied so that the two cannot drift apart
    // when the coordinates are edited.
    sliding->baseRect = sliding->shapeRect;
    auto flashing = placed(l, std::make_shared<graphics::CMyBitmap>(CRect{520, 220, 600, 270}, "gauge.bmp"), code::CMyBitmap);
    flashing->TakeImage(face);
    flashing->linkKind = 1;
    flashing->pointKind = kDI;
    flashing->pointNumber = 4;
    flashing->blink = 1;
    flashing->digitalBlinkCondition = 1;
    return l;
}

} // namespace

graphics::DrawObjectList PelmonLinesPicture()
{
    // Only what the stored bytes carry reaches the result: the editor's objects are dropped after
    // storing, so a field set in editorPicture has an effect here only if it is written and read
    // back.
    return graphics::LoadDrawList(graphics::StoreDrawList(editorPicture()), PelmonClassRegistry(), "pelmon lines sample");
}

} // namespace dcs::station::pelmonb::test
