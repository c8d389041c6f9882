// The station's polyline: hit test, object update and redraws.
#include "station/objects/fold_line.h"

#include "graphics/links/link_evaluation.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/vertex_table.h"
#include "station/objects/display_rules.h"
#include "station/objects/picture_restore.h"

#include <cmath>
#include <cstdint>

namespace dcs::station {

// Animates a polyline from one linked point: the update stores its value or digital state, and the
// tick draws from those members. Drawing fits the stored vertices to a rectangle, either the
// shape's own or, for a moving line, one shifted by the value. In place, the colour is decided
// afresh on each tick, whereas a moving line keeps its line colour and relies on moveOrigin to
// know what to erase.
DCS_IMPLEMENT_SERIAL(CFoldLine, &graphics::CFoldLine::classCRuntime, 1)

bool CFoldLine::HitTest(int x, int y)
{
    if (selected == 1)
        return graphics::StrictlyInside(graphics::InflateRect(shapeRect, 5, 5), x, y);
    const std::vector<CPoint> p = graphics::VertexPositions(vertices, vertexCount, shapeRect);
    // The bound is written as i + 1 because size minus one would wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (graphics::PointNearSegment(p[i], p[i + 1], x, y, 4))
            return true;
    return false;
}

void CFoldLine::DrawAt(DrawContext& dc, const CRect& at, Color colour)
{
    const std::vector<CPoint> p = graphics::VertexPositions(vertices, vertexCount, at);
    if (p.size() < 2)
        return;
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {lineWidth, lineWidth}, colour});
    dc.Polyline(p);
    dc.Restore();
}

void CFoldLine::Draw(DrawContext& dc)
{
    if (linkKind == 0 && moveOn != 0) {
        if (const auto moved = MovingPlace())
            DrawAt(dc, RepaintedPlace(*moved, moveOrigin), lineColour);
        return;
    }
    DrawAt(dc, shapeRect, lineColour);
}

void CFoldLine::UpdateInputs(const StationInputs& in)
{
    if (linkKind == 0 && (colourLinkOn != 0 || hideOn != 0 || blink != 0 || moveOn != 0))
        value = static_cast<float>(in.Value(pointKind, pointNumber));
    else if (linkKind == 1 && (stateColourOn != 0 || hideOn != 0 || blink != 0))
        digitalState = in.Digital(pointKind, pointNumber);
    // The alarm flag matters only to the hide and blink conditions, so it is read just when one of
    // them is on.
    if ((linkKind == 0 || linkKind == 1) && (hideOn != 0 || blink != 0))
        alarmAcknowledged = in.ChangeFlag(pointKind, pointNumber);
}

bool CFoldLine::Animated() const
{
    return colourLinkOn != 0 || hideOn != 0 || blink != 0 || moveOn != 0 || stateColourOn != 0;
}

void CFoldLine::Tick(DrawContext& dc)
{
    // The phase flips before the draw that reads it, and also on ticks where nothing is animated.
    FlipPhase(BlinkPhase(*this));
    if (Animated())
        DrawDynamic(dc);
}

Color CFoldLine::DynamicColour() const
{
    Color colour = lineColour;
    if (linkKind == 0 && colourLinkOn == 1)
        colour = graphics::BandColour(BandTable(rangeColours, rangeValues), value, graphics::BandRule::OpenFiveLimits)
                     .value_or(colour);
    // Applied after the band colour so that hiding and blinking win over it.
    return LineLinkColour(*this, colour, digitalState, BlinkPhase(*this), hideState,
                          graphics::ConditionCodes::VisibleDialog);
}

std::optional<CRect> CFoldLine::MovedRect() const
{
    if (moveDirection < 0 || moveDirection > 3 || !(moveHigh != moveLow))
        return std::nullopt;
    // With limits 0 and 50, distance 100 and value 20, o is 40: direction 0 moves the rectangle 40
    // to the right, direction 1 moves it 40 to the left.
    const int o = graphics::TruncCoordinate((double(value) - moveLow) * moveDistance / (moveHigh - moveLow));
    auto shift = [](int v, std::int64_t by) { return graphics::ClampCoordinate(std::int64_t{v} + by); };
    const CRect& r = shapeRect;
    switch (moveDirection) {
    case 0: return CRect{shift(r.left, o), r.top, shift(r.right, o), r.bottom};
    case 1: return CRect{shift(r.left, -o), r.top, shift(r.right, -o), r.bottom};
    case 2: return CRect{r.left, shift(r.top, -o), r.right, shift(r.bottom, -o)};
    default: return CRect{r.left, shift(r.top, o), r.right, shift(r.bottom, o)};
    }
}

std::optional<CRect> CFoldLine::MovingPlace() const
{
    if (linkKind != 0 || moveOn == 0)
        return std::nullopt;
    return MovedRect();
}

void CFoldLine::DrawDynamic(DrawContext& dc)
{
    if (linkKind == 0 && moveOn != 0) {
        const auto moved = MovingPlace();
        if (!moved)
            return;
        // Erasing means drawing the same line in the background colour, so it needs the old
        // moveOrigin before the next line replaces it. Returning above when there is no new place
        // leaves the last drawn line standing.
        DrawAt(dc, HeldRect(moveOrigin), backColour);
        moveOrigin = *moved;
        DrawAt(dc, moveOrigin, lineColour);
        return;
    }
    DrawAt(dc, shapeRect, DynamicColour());
}

} // namespace dcs::station
