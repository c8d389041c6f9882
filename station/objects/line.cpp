// The station's straight line: record form, hit test, object update and redraws.
#include "station/objects/line.h"

#include "graphics/links/link_evaluation.h"
#include "graphics/model/picture_geometry.h"
#include "station/objects/display_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dcs::station {

// Draws a straight line either as stored or, on each tick, in the colour and direction its link
// decides. UpdateInputs reads just the points that the link kind and the enabled effects need;
// Tick then flips the blink phase and lets DrawDynamic pick the colour and, for a needle, a new
// start point. The end point is the pivot and does not turn. The base end points keep the line as
// it was read, so the swept square stays the same while start moves.
DCS_IMPLEMENT_SERIAL(CLine, &graphics::CLine::classCRuntime, 1)

namespace {

double distance(CPoint a, CPoint b)
{
    // Widened to double before subtracting, so that coordinates far apart cannot overflow an int.
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

void CLine::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        rotationBlock = true;
    graphics::CLine::Serialize(ar);
    if (ar.IsLoading() && rotate != 0) {
        baseStart = start;
        baseEnd = end;
    }
}

bool CLine::HitTest(int x, int y)
{
    UpdateEndPoints();
    // A vertical line has no finite slope, so it is tested by a box instead and never reaches the
    // division below.
    if (start.x == end.x)
        return graphics::PtInRect(graphics::NormalizeRect({start.x - 3, start.y - 3, end.x + 3, end.y + 3}), x, y);
    if (!graphics::PtInRect(position, x, y))
        return false;
    // Perpendicular distance from the point to the line through both ends. For a line from (0,0)
    // to (100,100), k is 1 and the point (50,57) gives 7 / 1.414 = 4.9, cut to 4, which is a hit.
    const double k = (double(start.y) - end.y) / (double(start.x) - end.x);
    return std::trunc(std::fabs(start.y - k * start.x + k * x - y) / std::sqrt(k * k + 1)) < 6;
}

void CLine::Draw(DrawContext& dc)
{
    UpdateEndPoints();
    static constexpr int kDashStyles[4] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    LogPen pen{PS_SOLID, {lineWidth, lineWidth}, lineColours[0]};
    // A dashed pen is one unit wide whatever lineWidth says, and an unknown dashKind falls back to
    // PS_DASH.
    if (dashed != 0)
        pen = LogPen{dashKind >= 0 && dashKind <= 3 ? kDashStyles[dashKind] : PS_DASH, {1, 1}, lineColours[0]};
    dc.Save();
    dc.SetPen(pen);
    dc.Line(start, end);
    dc.Restore();
}

void CLine::UpdateInputs(const StationInputs& in)
{
    switch (linkKind) {
    case 0:
        if (colourLinkOn != 0 || hideOn != 0 || blink != 0 || rotate != 0)
            value = static_cast<float>(in.Value(pointKind, pointNumber));
        if (hideOn != 0 || blink != 0)
            alarmAcknowledged = in.ChangeFlag(pointKind, pointNumber);
        break;
    case 1:
        if (stateColourOn != 0 || hideOn != 0 || blink != 0)
            digitalState = in.Digital(pointKind, pointNumber);
        if (hideOn != 0 || blink != 0)
            alarmAcknowledged = in.ChangeFlag(pointKind, pointNumber);
        break;
    case 2:
        digitalState = in.Digital(pointKind, pointNumber);
        // For a two-point link the limits are not limits: highLimit holds the second point's kind
        // and lowLimit its number.
        secondDigitalState = in.Digital(LimitAsInt(highLimit), LimitAsInt(lowLimit));
        break;
    default: break;
    }
}

bool CLine::Animated() const
{
    return colourLinkOn != 0 || hideOn != 0 || blink != 0 || stateColourOn != 0 || rotate != 0;
}

void CLine::Tick(DrawContext& dc)
{
    FlipPhase(BlinkPhase(*this));
    if (Animated())
        DrawDynamic(dc);
}

Color CLine::DynamicColour() const
{
    // The stored colour is the fallback when no band or switch colour applies. The link colour
    // comes last because it works on the colour chosen so far.
    Color colour = lineColours[0];
    if (linkKind == 0 && colourLinkOn == 1)
        colour = graphics::BandColour(BandTable(rangeColours, rangeValues), value, graphics::BandRule::HalfOpenFourLimits)
                     .value_or(colour);
    if (linkKind == 2)
        colour = graphics::SwitchColour(BandTable(rangeColours, rangeValues), digitalState, secondDigitalState)
                     .value_or(colour);
    // A digital link hides on the state that the line's sheet keeps in hideCondition.
    return LineLinkColour(*this, colour, digitalState, BlinkPhase(*this), hideCondition,
                          graphics::ConditionCodes::SheetPage);
}

std::optional<CPoint> CLine::NeedleEnd(double v, int length) const
{
    // Both ends of the range are allowed. A NaN value passes the two comparisons, so isfinite has
    // to catch it.
    if (!(rotationHigh != rotationLow) || v > rotationHigh || v < rotationLow || !std::isfinite(v))
        return std::nullopt;
    const double sweep = std::fabs(double(endAngle) - startAngle);
    // The angle moves in whole degrees and is always added to startAngle. With angles 0 to 180 and
    // a range of 0 to 100, the value 25 gives 45 degrees; a needle of length 100 then ends 70 left
    // of and 70 above the pivot.
    const double theta = startAngle + std::trunc(sweep * (v - rotationLow) / (double(rotationHigh) - rotationLow));
    // Degrees to radians as the needle always turned: 1/180 in single precision times pi.
    const double toRadians = double(1.0f / 180.0f) * 3.14159265;
    auto part = [length](double f) { return graphics::TruncCoordinate(length * f); };
    // The sums are made in 64 bits and clamped afterwards, so a pivot near the edge of the
    // coordinate range cannot overflow.
    auto at = [](std::int64_t c) { return graphics::ClampCoordinate(c); };
    if (theta < 90.0)
        return CPoint{at(std::int64_t{end.x} - part(std::cos(theta * toRadians))),
                      at(std::int64_t{end.y} - part(std::sin(theta * toRadians)))};
    if (theta == 90.0)
        return CPoint{end.x, at(std::int64_t{end.y} - length)};
    // Past 90 degrees the angle is measured from the right-hand side: 135 becomes 45 and the
    // horizontal part is added instead of subtracted.
    const double phi = 180.0 - theta;
    return CPoint{at(std::int64_t{end.x} + part(std::cos(phi * toRadians))),
                  at(std::int64_t{end.y} - part(std::sin(phi * toRadians)))};
}

CRect CLine::SweepSquare() const
{
    const double cx = std::max(baseStart.x, baseEnd.x), cy = std::max(baseStart.y, baseEnd.y);
    const double d = distance(baseStart, baseEnd);
    using graphics::TruncCoordinate;
    return {TruncCoordinate(cx - d - 10), TruncCoordinate(cy - d - 10), TruncCoordinate(cx + d + 10),
            TruncCoordinate(cy + d + 10)};
}

void CLine::DrawDynamic(DrawContext& dc)
{
    UpdateEndPoints();
    const int length = graphics::TruncCoordinate(distance(start, end));
    const Color colour = DynamicColour();
    if (linkKind == 0 && rotate == 1) {
        const auto needle = NeedleEnd(value, length);
        // Returning before the repair leaves the last needle on the screen.
        if (!needle)
            return;
        // The old needle goes with the background repaired under the sweep.
        sweepBackground.Repair(dc, SweepSquare());
        start = *needle;
    }
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {lineWidth, lineWidth}, colour});
    dc.Line(start, end);
    dc.Restore();
}

} // namespace dcs::station
