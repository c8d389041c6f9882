// The station's bar: object update, clamping, fill and painting.
#include "station/objects/bar.h"

#include "graphics/model/picture_geometry.h"
#include "station/objects/display_rules.h"

#include <cmath>

namespace dcs::station {

// Samples the bound point and paints its value as a partly filled rectangle. UpdateInputs comes
// first on a tick, because DrawDynamic compares the value it stores with the one before. Both
// drawing methods choose the colour, then clamp, then call Paint, which asks FilledRect how far
// the fill reaches.
DCS_IMPLEMENT_SERIAL(CBar, &graphics::CBar::classCRuntime, 1)

void CBar::UpdateInputs(const StationInputs& in)
{
    // Clamp writes into the value, so what moves here is the clamped reading of the last drawing.
    // On a 0 to 100 bar, readings of 120 and then 150 both compare as 100 and cause no redraw.
    previousValue = value;
    value = static_cast<float>(in.Value(pointKind, pointNumber));
    online = StationOnline(in.tables(), station);
}

Color CBar::FillColour() const
{
    if (bands.on != 1)
        return barColour;
    return graphics::BandColour(BandTable(bands), value, graphics::BandRule::OpenFiveLimits).value_or(barColour);
}

void CBar::Clamp()
{
    double v = value;
    if (v > maxValue)
        v = maxValue;
    // Testing the low end last makes it win when the two limits are reversed. A NaN passes both
    // tests and is turned away by FilledRect.
    if (v < minValue)
        v = minValue;
    if (!online)
        v = minValue;
    value = static_cast<float>(v);
}

std::optional<CRect> CBar::FilledRect() const
{
    const double span = maxValue - minValue;
    // The span is a divisor below, so zero, infinite and NaN spans stop here, as does a value that
    // is not finite.
    if (!(span != 0.0) || !std::isfinite(span) || !std::isfinite(value))
        return std::nullopt;
    const CRect& r = shapeRect;
    const bool vertical = direction == graphics::bar_direction::Up || direction == graphics::bar_direction::Down;
    // The fill runs along this side. With range 0 to 200, value 50, fill 10 to 90 percent and
    // length 80, the share is 50 * 80 * 80 * 0.01 / 200 = 16, plus 8 for the minimum fill, so 24.
    const double length = vertical ? double(r.bottom) - r.top : double(r.right) - r.left;
    // The minimum value fills the minimum share of the bar, the maximum value the maximum share.
    const int n = graphics::TruncCoordinate((value - minValue) * (double(maxFill) - minFill) * length * 0.01 / span +
                                            minFill * length * 0.01);
    // The edges are widened to 64 bits before n is added or subtracted, so the sum cannot overflow
    // before it is clamped.
    auto at = [](std::int64_t v) { return graphics::ClampCoordinate(v); };
    switch (direction) {
    case graphics::bar_direction::Up: return CRect{r.left, at(std::int64_t{r.bottom} - n), r.right, r.bottom};
    case graphics::bar_direction::Right: return CRect{r.left, r.top, at(std::int64_t{r.left} + n), r.bottom};
    case graphics::bar_direction::Down: return CRect{r.left, r.top, r.right, at(std::int64_t{r.top} + n)};
    case graphics::bar_direction::Left: return CRect{at(std::int64_t{r.right} - n), r.top, r.right, r.bottom};
    default: return std::nullopt;
    }
}

void CBar::Paint(DrawContext& dc, Color fill)
{
    const auto filled = FilledRect();
    if (!filled)
        return;
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, 0});
    // Leftward, the order is reversed: the whole bar takes the fill colour, then the background
    // covers it from the left edge up to where the fill starts.
    if (direction == graphics::bar_direction::Left) {
        dc.SetBrush(LogBrush{BS_SOLID, fill, 0});
        dc.Rectangle(shapeRect);
        dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
        dc.Rectangle({shapeRect.left, shapeRect.top, filled->left, shapeRect.bottom});
    } else {
        dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
        dc.Rectangle(shapeRect);
        if (graphics::RectWidth(*filled) != 0 && graphics::RectHeight(*filled) != 0) {
            dc.SetBrush(LogBrush{BS_SOLID, fill, 0});
            dc.Rectangle(*filled);
        }
    }
    dc.Restore();
}

void CBar::Draw(DrawContext& dc)
{
    // The colour must be taken before Clamp overwrites the value, so that 120 on a 0 to 100 bar is
    // coloured as 120.
    const Color fill = FillColour();
    Clamp();
    Paint(dc, fill);
}

void CBar::DrawDynamic(DrawContext& dc)
{
    const Color fill = FillColour();
    Clamp();
    const double span = maxValue - minValue;
    // On a 0 to 200 bar the threshold is 0.2: a move of 0.1 is skipped.
    if (0.001 * span > std::fabs(double(previousValue) - value))
        return;
    Paint(dc, fill);
}

} // namespace dcs::station
