// CSolidRect: record and drawing.
#include "graphics/model/solid_rect.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"

#include <cstdint>

namespace dcs::graphics {

// Stores a filled rectangle and paints it with a border pen and a solid or hatched brush. Draw
// paints that rectangle first, and DrawShading lays colour bands over it only when fillStyle is 7
// and fillMode is 1. The markers exchanged early in the record decide whether a state table
// follows at its end, and in which layout.
DCS_IMPLEMENT_SERIAL(CSolidRect, &CDraw::classCRuntime, 1)

CSolidRect::CSolidRect() = default;

CSolidRect::CSolidRect(const CRect& rect, Color border, Color fill, int width) : FilledShape(rect, border, fill, width) {}

void CSolidRect::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    // This call and the next must precede the end of the record, where markers.stateTable and
    // markers.newestLayout are tested.
    ExchangeMarkedInt(ar, lineWidth, kStateTableMarker, markers.stateTable);
    ExchangeRangeCounts(ar, &markers.newestLayout);
    ar.ExchangeAll(hideCondition, hatchStyle, borderRangeOn, fillRangeOn, hideOn, fillMode);
    ExchangeHeadStrings(ar);
    ExchangeColour(ar, borderColour);
    ExchangeColour(ar, fillColour);
    ar.Exchange(hideThreshold);
    ExchangeRanges(ar, borderRanges, borderRangeCount, true);
    ExchangeRanges(ar, fillRanges, fillRangeCount, true);
    ExchangeTail(ar, &gradientSteps, &gradientDirection);
    if (markers.stateTable)
        ExchangeStateTable(ar, stateTable,
                           markers.newestLayout ? StateTableLayout::Newest : StateTableLayout::Earlier);
}

LogBrush RectangleFillBrush(int hatchStyle, Color fill)
{
    // The first element is never read; it lets codes 1 to 6 index the table directly, so that 2
    // gives HS_CROSS.
    static constexpr int kHatch[7] = {-1, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS, HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL};
    if (hatchStyle >= 1 && hatchStyle <= 6)
        return LogBrush{BS_HATCHED, fill, kHatch[hatchStyle]};
    return LogBrush{BS_SOLID, fill, 0};
}

void CSolidRect::Draw(DrawContext& dc)
{
    dc.Save();
    dc.SetPen(BorderPen());
    dc.SetBrush(RectangleFillBrush(hatchStyle, fillColour));
    dc.Rectangle(shapeRect);
    dc.Restore();
    if (fillStyle == 7 && fillMode == 1)
        DrawShading(dc);
    if (selected == 1)
        InvertHandles(dc);
}

void CSolidRect::DrawShading(DrawContext& dc)
{
    // Fewer than two bands would make h zero and the division below fail.
    const int n = gradientSteps;
    if (n < 2)
        return;
    const int h = n / 2;
    const bool horizontal = gradientDirection == 0;
    const int span = horizontal ? RectHeight(shapeRect) : RectWidth(shapeRect);
    const int c0[3] = {static_cast<int>(fillColour & 0xFF), static_cast<int>((fillColour >> 8) & 0xFF),
                       static_cast<int>((fillColour >> 16) & 0xFF)};
    int step[3], c[3];
    for (int k = 0; k < 3; ++k) {
        // Each channel starts one step below the fill, because the loop adds a step before
        // painting. A channel of 50 with n = 5 has h = 2 and step 100, starts at -50 and paints
        // 50, 150, 250, 150, 50.
        step[k] = (250 - c0[k]) / h;
        c[k] = c0[k] - step[k];
    }
    const int origin = horizontal ? shapeRect.top : shapeRect.left;
    int previous = origin;
    for (int i = 0; i < n; ++i) {
        // Each edge is worked out from the origin, so rounding does not build up, and each band
        // begins at the edge where the last one ended.
        const int edge = ClampCoordinate(static_cast<std::int64_t>(origin) + MulDiv(i + 1, span, n));
        for (int k = 0; k < 3; ++k)
            c[k] += i <= h ? step[k] : -step[k];
        const CRect band = horizontal ? CRect{shapeRect.left, previous, shapeRect.right, edge}
                                      : CRect{previous, shapeRect.top, edge, shapeRect.bottom};
        dc.FillRect(band, Rgb(c[0], c[1], c[2]));
        previous = edge;
    }
}

} // namespace dcs::graphics
