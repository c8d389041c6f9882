// PelmonB's real-time trend: its legend strip and pens.
#include "station/pelmonb/objects/trend_curve.h"

#include "graphics/model/picture_geometry.h"

#include <cmath>

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CNewRtCurve, &station::CNewRtCurve::classCRuntime, 1)

CRect CNewRtCurve::LegendPart() const
{
    // Taken in 64 bits, since the difference of two extreme int coordinates can overflow. From top
    // 0 to bottom 300, h / 6 is 50 and the strip starts at 250.
    const std::int64_t h = std::int64_t{shapeRect.bottom} - shapeRect.top;
    return {shapeRect.left, graphics::ClampCoordinate(shapeRect.bottom - h / 6), shapeRect.right, shapeRect.bottom};
}

CPoint CNewRtCurve::LegendPlace(int p) const
{
    const CRect strip = LegendPart();
    const int x = p % 2 == 0 ? strip.left + 4 : strip.left + graphics::RectWidth(strip) / 2;
    const int y = p < 2 ? strip.top + 4 : strip.top + graphics::RectHeight(strip) / 2 + 4;
    return {x, y};
}

bool CNewRtCurve::DrawsCurve(int p) const
{
    const TrendPen& pen = trendPens[static_cast<std::size_t>(p)];
    // Infinite or NaN limits, and finite ones whose difference overflows, give a range that is not
    // finite; such a pen is refused like one of zero width.
    const double range = pen.high - pen.low;
    return station::CNewRtCurve::DrawsCurve(p) && std::isfinite(range) && range != 0;
}

} // namespace dcs::station::pelmonb
