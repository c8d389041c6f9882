// The station's pointer gauge: full paint, object update and per-tick redraw.
#include "station/objects/pointer.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/type_codes.h"
#include "station/objects/display_rules.h"
#include "station/objects/painted_area.h"
#include "station/objects/picture_restore.h"
#include "station/objects/station_display.h"

#include <cmath>
#include <cstdint>

namespace dcs::station {

// Slides a filled triangle along an axis as a point's value moves through its range. UpdateInputs
// reads the value; DrawDynamic turns it into a place through NeedleAt, gives the old place back to
// the picture, repaints the crossed rectangles of the main picture and draws the triangle anew.
// Draw paints the triangle at rest and sets the size and tip NeedleAt builds on, so a tick before
// the first Draw works with the default size of 10.
DCS_IMPLEMENT_SERIAL(CPointer, &graphics::CPointer::classCRuntime, 1)

namespace {

using graphics::ClampCoordinate;

// The difference is taken in 64 bits, so far-apart coordinates cannot overflow. An odd span rounds
// towards `a`: 10 and 15 give 12, 15 and 10 give 13.
int mid(int a, int b) { return ClampCoordinate(std::int64_t{a} + (std::int64_t{b} - a) / 2); }

void fillTriangle(DrawContext& dc, const std::array<CPoint, 3>& t, Color colour)
{
    dc.Save();
    // Pen and brush share the colour, so the outline adds to the triangle's visible size; erasing
    // has to cover it too.
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, colour});
    dc.SetBrush(LogBrush{BS_SOLID, colour, 0});
    dc.Polygon({t.begin(), t.end()});
    dc.Restore();
}

} // namespace

void CPointer::UpdateInputs(const StationInputs& in)
{
    // Must come before the new reading overwrites `value`. After a tick drawn off line this keeps
    // the -1 that DrawDynamic put there.
    previousValue = value;
    value = static_cast<float>(in.Value(pointKind, pointNumber));
    online = StationOnline(in.tables(), station);
}

void CPointer::Draw(DrawContext& dc)
{
    const CRect& r = shapeRect;
    triangleWidth = r.right - r.left;
    triangleHeight = r.bottom - r.top;
    using namespace graphics::pointer_direction;
    if (direction == Right || direction == Down) {
        tip = {r.right, mid(r.top, r.bottom)};
        fillTriangle(dc, {CPoint{r.left, r.top}, CPoint{r.left, r.bottom}, tip}, colour);
    } else if (direction == Left || direction == Up) {
        tip = {mid(r.left, r.right), r.bottom};
        fillTriangle(dc, {CPoint{r.left, r.top}, CPoint{r.right, r.top}, tip}, colour);
    }
}

std::optional<CRect> CPointer::TravelArea() const
{
    const CRect& r = shapeRect;
    // Only the edge ahead moves, so the area still holds the place at rest: left 10, right 20 and
    // a travel of 100 to the right give 10 to 120.
    auto by = [this](int v, int sign) { return ClampCoordinate(std::int64_t{v} + std::int64_t{sign} * travel); };
    switch (travelAxis) {
    case graphics::pointer_axis::Right: return CRect{r.left, r.top, by(r.right, 1), r.bottom};
    case graphics::pointer_axis::Left: return CRect{by(r.left, -1), r.top, r.right, r.bottom};
    case graphics::pointer_axis::Down: return CRect{r.left, r.top, r.right, by(r.bottom, 1)};
    case graphics::pointer_axis::Up: return CRect{r.left, by(r.top, -1), r.right, r.bottom};
    default: return std::nullopt;
    }
}

bool InTravelArea(const CRect& a, const CRect& t)
{
    // The overlap rule, and a rectangle lying across the area between its sides either way.
    const bool acrossV = t.top < a.top && t.bottom > a.bottom, acrossH = t.left < a.left && t.right > a.right;
    // Catches a cross, where neither rectangle has a corner in the other: area 10,50,110,60 and
    // rectangle 40,30,60,80. The comparisons are strict, so a shared edge counts neither as inside
    // nor as across.
    const bool insideH = t.left > a.left && t.right < a.right, insideV = t.top > a.top && t.bottom < a.bottom;
    return OverlapsArea(a, t) || (insideH && acrossV) || (acrossH && insideV);
}

std::optional<CPointer::Needle> CPointer::NeedleAt(double v) const
{
    // Written as a negated "in range", so that NaN is turned away as well. The last test is needed
    // for a value equal to both limits, which would otherwise divide by zero below.
    if (direction < 0 || direction > 3 || !(v >= minValue && v <= maxValue) || !(maxValue != minValue))
        return std::nullopt;
    // The value's share of the travel: 25 in a range of 0 to 100 with a travel of 200 gives 50.
    const int o = graphics::TruncCoordinate((v - minValue) * travel / (maxValue - minValue));
    const CRect& r = shapeRect;
    using namespace graphics::pointer_direction;
    CPoint start;
    // The direction picks the edge whose middle the tip starts from; the travel axis, chosen
    // separately, decides which way it moves.
    switch (direction) {
    case Right: start = {r.right, mid(r.top, r.bottom)}; break;
    case Down: start = {mid(r.left, r.right), r.bottom}; break;
    case Left: start = {r.left, mid(r.top, r.bottom)}; break;
    default: start = {mid(r.left, r.right), r.top}; break;
    }
    Needle n;
    n.tip = tip; // another axis keeps the tip where it was
    auto shifted = [o](int v0, int sign) { return ClampCoordinate(std::int64_t{v0} + std::int64_t{sign} * o); };
    switch (travelAxis) {
    case graphics::pointer_axis::Right: n.tip = {shifted(start.x, 1), start.y}; break;
    case graphics::pointer_axis::Left: n.tip = {shifted(start.x, -1), start.y}; break;
    case graphics::pointer_axis::Down: n.tip = {start.x, shifted(start.y, 1)}; break;
    case graphics::pointer_axis::Up: n.tip = {start.x, shifted(start.y, -1)}; break;
    default: break;
    }
    const int w = triangleWidth, h = triangleHeight;
    const CPoint p = n.tip;
    auto at = [](std::int64_t c) { return ClampCoordinate(c); };
    CRect& t = n.rect;
    // The rectangle is laid out behind the tip. For Right with width 10, height 20 and tip 70,50
    // it is 60,40,70,60. An odd height loses a unit to the halving: 15 reaches 7 to either side,
    // which keeps the tip in the middle.
    switch (direction) {
    case Right:
        t = {at(std::int64_t{p.x} - w), at(std::int64_t{p.y} - h / 2), p.x, at(std::int64_t{p.y} + h / 2)};
        n.corners = {CPoint{t.left, t.top}, CPoint{t.left, t.bottom}, CPoint{t.right, mid(t.top, t.bottom)}};
        break;
    case Down:
        t = {at(std::int64_t{p.x} - w / 2), at(std::int64_t{p.y} - h), at(std::int64_t{p.x} + w / 2), p.y};
        n.corners = {CPoint{t.left, t.top}, CPoint{t.right, t.top}, CPoint{mid(t.left, t.right), t.bottom}};
        break;
    case Left:
        t = {p.x, at(std::int64_t{p.y} - h / 2), at(std::int64_t{p.x} + w), at(std::int64_t{p.y} + h / 2)};
        n.corners = {CPoint{t.right, t.top}, CPoint{t.right, t.bottom}, CPoint{t.left, mid(t.top, t.bottom)}};
        break;
    default:
        t = {at(std::int64_t{p.x} - w / 2), p.y, at(std::int64_t{p.x} + w / 2), at(std::int64_t{p.y} + h)};
        n.corners = {CPoint{t.left, t.bottom}, CPoint{t.right, t.bottom}, CPoint{mid(t.left, t.right), t.top}};
        break;
    }
    return n;
}

void CPointer::EraseNeedle(DrawContext& dc)
{
    // The last triangle grown and the start place, where the triangle at rest stands, each with
    // the outline on its right and bottom edges, given back to the picture: what lies under the
    // pointer (a faceplate's panel, the button an arrow stands on) shows again, the erase colour
    // where nothing does.
    using namespace graphics::pointer_direction;
    const int grow = direction == Right || direction == Down ? 2 : 1;
    GiveBackArea(dc, *this,
                 CoveringRect(graphics::InflateRect(lastTriangle, grow, grow), OutlineCover(dc, lastTriangle)),
                 eraseColour);
    // Draw leaves a triangle here without noting it in lastTriangle, so the first tick after a
    // full paint would otherwise leave two standing.
    GiveBackArea(dc, *this, OutlineCover(dc, shapeRect), eraseColour);
}

void CPointer::DrawNeedle(DrawContext& dc, const Needle& n)
{
    tip = n.tip;
    // Only after EraseNeedle, which still needs the previous rectangle. The outline is not
    // included; the next erase adds it.
    lastTriangle = n.rect;
    fillTriangle(dc, n.corners, colour);
}

void CPointer::DrawDynamic(DrawContext& dc)
{
    // Taken anew each tick, since a pop-up window samples backColour just before this call.
    eraseColour = backColour;
    // A range that starts at 0 leaves the triangle standing for -1, but one from -10 to 10 moves
    // it to the place of -1.
    if (!online)
        value = -1.0f;
    const std::optional<CRect> area = TravelArea();
    // Worked out before anything is erased, so that a value without a place leaves the old
    // triangle on the screen.
    const std::optional<Needle> needle = NeedleAt(value);
    if (!needle)
        return;
    EraseNeedle(dc);
    // The filled rectangles of the main picture in the path are drawn again.
    if (area && display && display->mainObjects) {
        for (const auto& object : *display->mainObjects) {
            const auto* rect = dynamic_cast<const graphics::CSolidRect*>(object.get());
            if (!rect || rect->typeCode != graphics::type_code::CSolidRect || !InTravelArea(*area, rect->shapeRect))
                continue;
            dc.Save();
            dc.SetPen(LogPen{PS_SOLID, {rect->lineWidth, rect->lineWidth}, rect->borderColour});
            dc.SetBrush(LogBrush{BS_SOLID, rect->fillColour, 0});
            dc.Rectangle(rect->shapeRect);
            dc.Restore();
        }
    }
    // Last, so that the triangle lies over the rectangles just repainted.
    DrawNeedle(dc, *needle);
}

} // namespace dcs::station
