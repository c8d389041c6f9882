// PelmonB's pointer: the needle's redraw.
#include "station/pelmonb/objects/pointer.h"

#include "graphics/model/picture_geometry.h"

#include <array>
#include <cstdint>

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CPointer, &station::CPointer::classCRuntime, 1)

void CPointer::DrawDynamic(DrawContext& dc)
{
    using graphics::ClampCoordinate;
    eraseColour = backColour;
    if (!online)
        value = static_cast<float>(minValue);
    const double v = value;
    const bool movesUp = direction == 0 || direction == 1, movesRight = direction == 2 || direction == 3;
    // Nothing for a value outside the range (NaN included) or a range without span.
    if ((!movesUp && !movesRight) || !(v >= minValue && v <= maxValue) || !(maxValue != minValue))
        return;
    const std::int64_t offset = graphics::TruncCoordinate((v - minValue) * travel / (maxValue - minValue));
    const CRect& r = shapeRect;
    const std::int64_t w = triangleWidth, h = triangleHeight;
    auto at = [](std::int64_t c) { return ClampCoordinate(c); };
    CRect needle;
    std::array<CPoint, 3> corners;
    if (movesUp) {
        tip = {r.right, at(std::int64_t{r.top} + (std::int64_t{r.bottom} - r.top) / 2 - offset)};
        needle = {at(tip.x - w), at(tip.y - h / 2), tip.x, at(tip.y + h / 2)};
        corners = {CPoint{needle.left, needle.top}, CPoint{needle.left, needle.bottom},
                   CPoint{needle.right, at(needle.top + h / 2)}};
    } else {
        tip = {at(offset + r.left + (std::int64_t{r.right} - r.left) / 2), r.bottom};
        needle = {at(tip.x - w / 2), at(std::int64_t{r.bottom} - h), at(tip.x + w / 2), r.bottom};
        corners = {CPoint{needle.left, needle.top}, CPoint{needle.right, needle.top},
                   CPoint{at(needle.left + w / 2), needle.bottom}};
    }
    // The last needle grown and the own rectangle (where the needle at rest stands), each with the
    // outline on its right and bottom edges.
    const int grow = movesUp ? 2 : 1;
    EraseRect(dc, CoveringRect(graphics::InflateRect(lastTriangle, grow, grow), OutlineCover(dc, lastTriangle)),
              eraseColour);
    EraseRect(dc, OutlineCover(dc, r), eraseColour);
    lastTriangle = needle;
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, colour});
    dc.SetBrush(LogBrush{BS_SOLID, colour, 0});
    dc.Polygon({corners.begin(), corners.end()});
    dc.Restore();
}

} // namespace dcs::station::pelmonb
