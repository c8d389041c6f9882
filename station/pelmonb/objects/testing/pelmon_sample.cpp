// The sample picture of PelmonB's filled shapes.
#include "station/pelmonb/objects/testing/pelmon_sample.h"

#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/type_codes.h"
#include "station/pelmonb/objects/pelmon_classes.h"

namespace dcs::station::pelmonb::test {

namespace {

namespace code = graphics::type_code;
// Builds one picture that takes the filled shapes through their link kinds and static looks,
// stores it and loads it back through PelmonB's class registry. The shape helper makes and lists
// an object with common defaults; bands and digital then turn it into an analog or a digital one,
// and editorPicture overrides single fields for the special cases. Because later assignments win,
// a helper has to run before the fields that differ from it are set. SetPelmonSampleTick moves the
// points to which the shapes are bound.
constexpr int kAI = 0, kDI = 4;

// Gives each shape station 1 and AI 1 as a starting point, but leaves linkKind alone, so a shape
// stays as its class made it until a helper or the caller links it.
template <class T>
std::shared_ptr<T> shape(graphics::DrawObjectList& list, int typeCode, const CRect& r, Color line, Color fill)
{
    auto s = std::make_shared<T>();
    s->typeCode = typeCode;
    s->shapeRect = s->position = r;
    s->backColour = kPelmonSampleBackground;
    s->borderColour = line;
    s->fillColour = fill;
    s->lineWidth = 2;
    s->station = 1;
    s->pointKind = kAI;
    s->pointNumber = 1;
    // Not all the shape classes have a moveOrigin; the test at compile time lets one template
    // serve both sorts.
    if constexpr (requires { s->moveOrigin; })
        s->moveOrigin = r;
    list.push_back(s);
    return s;
}

const std::array<Color, 5> kBandColours{Rgb(0, 0, 255), Rgb(0, 160, 255), Rgb(0, 200, 0), Rgb(255, 200, 0), Rgb(255, 0, 0)};

// Gives border and fill the same five bands, with limits 20, 40, 60, 80 and 100 for i from 0 to 4.
// The link becomes analog, but the point kind is left as shape set it, so this must not follow
// digital on the same object.
template <class T>
void bands(T& s, int number)
{
    s.linkKind = 0;
    s.pointNumber = number;
    s.borderRangeOn = s.fillRangeOn = 1;
    for (std::size_t i = 0; i < 5; ++i)
        s.borderRanges[i] = s.fillRanges[i] = {kBandColours[i], 20.0 * static_cast<double>(i + 1), 15};
}

// A digital link has no use here for analog limits: highLimit carries the kind of the second point
// and lowLimit its number. For the call with 1 and 2 that is 4 and 2, meaning DI 2 beside DI 1.
template <class T>
void digital(T& s, int number, int second)
{
    s.linkKind = 1;
    s.pointKind = kDI;
    s.pointNumber = number;
    s.highLimit = static_cast<float>(kDI);
    s.lowLimit = static_cast<float>(second);
    s.stateColourOn = 1;
    s.stateColour0 = Rgb(90, 90, 90);
    s.stateColour1 = Rgb(0, 220, 0);
}

// Only the first three entries are filled, so each polygon that takes this array must also set
// vertexCount to 3.
graphics::VertexArray triangle()
{
    graphics::VertexArray v{};
    v[0] = {0.5f, 0.0f};
    v[1] = {1.0f, 1.0f};
    v[2] = {0.0f, 1.0f};
    return v;
}

graphics::DrawObjectList editorPicture()
{
    graphics::DrawObjectList l;
    const Color white = Rgb(255, 255, 255), grey = Rgb(160, 160, 160);
    // Row 1: analog bands on AI 1 (15, 35, 55, ...), and a moving ellipse on AI 2.
    bands(*shape<graphics::CSolidRect>(l, code::CSolidRect, {20, 20, 100, 80}, white, grey), 1);
    bands(*shape<graphics::CSolEllipse>(l, code::CSolEllipse, {120, 20, 200, 80}, white, grey), 1);
    auto poly = shape<graphics::CSolPolygon>(l, code::CSolPolygon, {220, 20, 300, 80}, white, grey);
    poly->vertices = triangle();
    poly->vertexCount = 3;
    bands(*poly, 1);
    auto round = shape<graphics::CSolRoundRect>(l, code::CSolRoundRect, {320, 20, 400, 80}, white, grey);
    round->roundness = 0.25f;
    bands(*round, 1);
    auto pie = shape<graphics::CSolSector>(l, code::CSolSector, {420, 20, 500, 80}, white, grey);
    pie->quadrant = 2;
    pie->spareInts = {1, 1, 0}; // line and fill bands, analog link
    // Filled by hand because the sector keeps its bands in firstRanges and secondRanges, not in
    // the members that the bands helper writes. Colours and limits are the same as there.
    for (std::size_t i = 0; i < 5; ++i)
        pie->firstRanges[i] = pie->secondRanges[i] = {kBandColours[i], 20.0 * static_cast<double>(i + 1), 15};
    pie->stateColour1 = Rgb(255, 120, 0); // its 3D figure when the picture repaints: kind 0, none
    auto moving = shape<graphics::CSolEllipse>(l, code::CSolEllipse, {520, 30, 560, 70}, white, Rgb(255, 140, 0));
    moving->linkKind = 0;
    moving->pointNumber = 2;
    moving->moveOn = 1;
    moving->moveHigh = 100.0;
    moving->moveLow = 0.0;
    moving->moveDistance = 150;
    moving->moveDirection = 0;

    // Row 2: digital colours on DI 1 with the second point DI 2; hiding and blinking by state.
    digital(*shape<graphics::CSolidRect>(l, code::CSolidRect, {20, 110, 100, 170}, white, grey), 1, 2);
    auto hidden = shape<graphics::CSolEllipse>(l, code::CSolEllipse, {120, 110, 200, 170}, white, grey);
    digital(*hidden, 1, 2);
    hidden->hideOn = 1;
    hidden->hideState = 1;
    auto blinking = shape<graphics::CSolPolygon>(l, code::CSolPolygon, {220, 110, 300, 170}, white, grey);
    blinking->vertices = triangle();
    blinking->vertexCount = 3;
    // Points 3 and 4 here, not 1 and 2, so this shape and the rounded rectangle beside it change
    // apart from the first two of the row.
    digital(*blinking, 3, 4);
    blinking->blink = 1;
    blinking->blinkState = 1;
    digital(*shape<graphics::CSolRoundRect>(l, code::CSolRoundRect, {320, 110, 400, 170}, white, grey), 3, 4);
    auto digitalPie = shape<graphics::CSolSector>(l, code::CSolSector, {420, 110, 500, 170}, white, grey);
    digitalPie->quadrant = 1;
    digitalPie->linkInts[1] = 1; // digital link (and the 3D elbow of kind 1 when repainted)
    digitalPie->pointKind = kDI;
    digitalPie->pointNumber = 1;
    digitalPie->stateInts[1] = 1;
    digitalPie->stateColour0 = Rgb(90, 90, 90);
    digitalPie->stateColour1 = Rgb(0, 220, 0);

    // Row 3: the three-position switch, packed bits of the device block, a blinking alarm on AI 3
    // and a value blink on AI 4.
    auto three = shape<graphics::CSolidRect>(l, code::CSolidRect, {20, 200, 100, 260}, white, grey);
    digital(*three, 1, 2);
    // Must follow the call of digital, which sets linkKind to 1; the two points that call stored
    // are kept for the switch.
    three->linkKind = 2;
    for (std::size_t i = 0; i < 4; ++i)
        three->borderRanges[i].colour = kBandColours[i];
    // Two ellipses on neighbouring bits of one block: bit 0 spans x 120 to 155, bit 1 spans 165 to
    // 200.
    for (int bit : {0, 1}) {
        auto packed = shape<graphics::CSolEllipse>(l, code::CSolEllipse, {120 + 45 * bit, 200, 155 + 45 * bit, 260}, white, grey);
        packed->linkKind = 3;
        packed->stateColourOn = 1;
        packed->stateColour0 = Rgb(90, 90, 90);
        packed->stateColour1 = Rgb(255, 60, 60);
        packed->packedStation = station::test::kDeviceBlockStation;
        packed->packedBlock = station::test::kDeviceBlock;
        packed->packedType = 0;
        packed->packedBit = bit;
    }
    auto alarm = shape<graphics::CSolidRect>(l, code::CSolidRect, {220, 200, 300, 260}, white, Rgb(255, 0, 0));
    alarm->linkKind = 0;
    alarm->pointNumber = 3;
    alarm->blink = 1;
    // Goes with SetPelmonSampleTick, which changes the acknowledgement of AI 3 and so lets this
    // shape be seen before and after it.
    alarm->blinkCondition = 3;
    auto above = shape<graphics::CSolEllipse>(l, code::CSolEllipse, {320, 200, 400, 260}, white, Rgb(255, 200, 0));
    above->linkKind = 0;
    above->pointNumber = 4;
    above->blink = 1;
    above->blinkCondition = 0;
    above->blinkThreshold = 40.0;

    // Row 4: static looks: graded rectangle and ellipse (both directions), hatched, hollow.
    for (int direction : {0, 1}) {
        // Direction 0 puts the rectangle at x 20 to 100 and the ellipse at 200 to 280; direction 1
        // shifts both by 90. No link is set on purpose: CSolidRect::Draw shades only while
        // linkKind is -1, with fillMode 1, fillStyle 7 and at least two steps.
        auto graded = shape<graphics::CSolidRect>(l, code::CSolidRect, {20 + 90 * direction, 290, 100 + 90 * direction, 350},
                                                  white, Rgb(0, 60, 160));
        graded->fillMode = 1;
        graded->fillStyle = 7;
        graded->gradientSteps = 10;
        graded->gradientDirection = direction;
        auto round3d = shape<graphics::CSolEllipse>(l, code::CSolEllipse, {200 + 90 * direction, 290, 280 + 90 * direction, 350},
                                                    white, Rgb(160, 40, 0));
        round3d->fillMode = 1;
        round3d->fillStyle = 7;
        round3d->gradientSteps = 12;
        round3d->gradientDirection = direction;
    }
    auto hatched = shape<graphics::CSolEllipse>(l, code::CSolEllipse, {380, 290, 460, 350}, white, Rgb(0, 200, 200));
    hatched->fillMode = 1;
    hatched->fillStyle = 3;
    hatched->hatchStyle = HS_DIAGCROSS;
    auto hollow = shape<graphics::CSolEllipse>(l, code::CSolEllipse, {480, 290, 560, 350}, white, grey);
    hollow->fillMode = 1;
    hollow->fillStyle = 6;

    // Rows 5 and 6: the 3D figures of kinds 1 to 12, light at 30 percent.
    for (int kind = 1; kind <= 12; ++kind) {
        // Six figures to a row: kind 8 gets column 1 and row 1, so x 140 to 240 and y 450 to 510.
        // The last column ends at 720 and the second row at 510, inside the 760 x 520 picture; a
        // third row would not fit.
        const int col = (kind - 1) % 6, row = (kind - 1) / 6;
        const CRect r{20 + 120 * col, 380 + 70 * row, 120 + 120 * col, 440 + 70 * row};
        auto figure = shape<graphics::CSolSector>(l, code::CSolSector, r, white, Rgb(40, 40, 40));
        // For the sector the two integers are the figure's kind at index 1 and its light in
        // percent at index 0.
        figure->linkInts[1] = kind;
        figure->linkInts[0] = 30;
        figure->stateColour1 = Rgb(120, 180, 255);
    }
    return l;
}

} // namespace

graphics::DrawObjectList PelmonSamplePicture()
{
    // The result holds new objects read from the bytes, not the ones built above, so a field that
    // is not stored does not show up in it.
    return graphics::LoadDrawList(graphics::StoreDrawList(editorPicture()), PelmonClassRegistry(), "pelmon sample");
}

void SetPelmonSampleTick(station::test::PointFixture& points, int tick)
{
    // The station sample's values go in first, so the acknowledgement of AI 3 set next is the one
    // that stands. It is written at every tick, 0 at tick 2 and 1 at tick 3, so going back to an
    // earlier tick clears it again.
    station::test::SetSampleTick(points, tick);
    points.SetAcknowledged(kAI, 3, tick >= 3 ? 1 : 0);
}

} // namespace dcs::station::pelmonb::test
