// CSolEllipse: record, hit test and drawing.
#include "graphics/model/sol_ellipse.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"
#include "graphics/model/regions.h"
#include "graphics/model/stroke_culling.h"

#include <cstdint>

namespace dcs::graphics {

// Stores, hit-tests and paints the filled ellipse. Draw chooses the brush from fillMode and
// fillStyle, paints the outline and fill in one call, and for the shaded style then lays nested
// ellipses over it before the handles are inverted. DrawShading narrows the rectangle along one
// axis per band and uses the context's clipping to leave out bands that cannot be seen.
DCS_IMPLEMENT_SERIAL(CSolEllipse, &CDraw::classCRuntime, 1)

CSolEllipse::CSolEllipse() = default;

CSolEllipse::CSolEllipse(const CRect& rect, Color border, Color fill, int width) : FilledShape(rect, border, fill, width) {}

void CSolEllipse::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ar.Exchange(lineWidth);
    ExchangeRangeCounts(ar);
    ar.ExchangeAll(hideCondition, hatchStyle);
    ExchangeColour(ar, borderColour);
    ExchangeColour(ar, fillColour);
    // The marker flag passed along here decides at the end of the record whether a state table
    // follows.
    ExchangeMarkedInt(ar, borderRangeOn, kNewestStateTableMarker, markers.stateTable);
    ar.ExchangeAll(fillRangeOn, hideOn, fillMode);
    ExchangeHeadStrings(ar);
    ar.Exchange(hideThreshold);
    // The counts size these tables, so the range counts have to be exchanged earlier in the
    // record.
    ExchangeRanges(ar, borderRanges, borderRangeCount, false);
    ExchangeRanges(ar, fillRanges, fillRangeCount, false);
    ExchangeTail(ar, &gradientSteps, &gradientDirection);
    if (markers.stateTable)
        ExchangeStateTable(ar, stateTable, StateTableLayout::Newest);
}

bool CSolEllipse::HitTest(int x, int y)
{
    if (selected)
        return HitsGrownRect(x, y);
    return PointInEllipse(shapeRect, x, y);
}

void CSolEllipse::Draw(DrawContext& dc)
{
    dc.Save();
    dc.SetPen(BorderPen());
    // fillStyle matters only when fillMode is 1. Style 7 chooses no brush here; its bands are
    // painted after the restore.
    if (fillMode != 1)
        dc.SetBrush(LogBrush{BS_SOLID, fillColour, 0});
    else if (fillStyle < 6)
        dc.SetBrush(LogBrush{BS_HATCHED, fillColour, hatchStyle});
    else if (fillStyle == 6)
        dc.SetNullBrush();
    dc.Ellipse(shapeRect);
    dc.Restore();
    if (fillStyle == 7 && fillMode == 1)
        DrawShading(dc);
    if (selected == 1)
        InvertHandles(dc);
}

void CSolEllipse::DrawShading(DrawContext& dc)
{
    const std::int64_t n = gradientSteps;
    if (n <= 0)
        return;
    const bool horizontal = gradientDirection == 0;
    const std::int64_t span = horizontal ? RectHeight(shapeRect) : RectWidth(shapeRect);
    // Dividing by 2n - 1 leaves the innermost band one step thick: a span of 90 with 5 bands
    // shrinks by 10 per side, so the last band covers 40 to 50.
    const std::int64_t shrink = span / (2 * n - 1);
    const int c0[3] = {static_cast<int>(fillColour & 0xFF), static_cast<int>((fillColour >> 8) & 0xFF),
                       static_cast<int>((fillColour >> 16) & 0xFF)};
    int step[3], c[3];
    for (int k = 0; k < 3; ++k) {
        step[k] = static_cast<int>((250 - c0[k]) / n);
        // Starts one step early because the paint loop adds the step before use. A component of
        // 100 with 5 bands has step 30, starts at 70 and is painted as 100, 130 and so on up to
        // 220.
        c[k] = c0[k] - step[k];
    }
    const auto band = [&](std::int64_t i) {
        const std::int64_t a = (horizontal ? shapeRect.top : shapeRect.left) + i * shrink;
        const std::int64_t b = (horizontal ? shapeRect.bottom : shapeRect.right) - i * shrink;
        CRect r = shapeRect;
        if (horizontal) {
            r.top = ClampCoordinate(a);
            r.bottom = ClampCoordinate(b);
        } else {
            r.left = ClampCoordinate(a);
            r.right = ClampCoordinate(b);
        }
        return r;
    };
    // The bands are nested filled ellipses drawn from the outside in: of those that cover all of
    // the clipping, the innermost paints over what the others did there.
    const StrokeCulling shows(dc, 1);
    std::int64_t first = 0;
    // Stops at the first band that does not enclose the clipping, so `first` is the last of the
    // unbroken run, or 0 when there is none.
    for (std::int64_t i = 0; i < n && shows.Encloses(band(i)); ++i)
        first = i;
    dc.Save();
    for (std::int64_t i = 0; i < n; ++i) {
        // The colour advances for skipped bands too; otherwise the shade of a band would depend on
        // the clipping.
        for (int k = 0; k < 3; ++k)
            c[k] += step[k];
        if (i < first || !shows.EllipseShows(band(i)))
            continue;
        const Color colour = Rgb(c[0], c[1], c[2]);
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, colour});
        dc.SetBrush(LogBrush{BS_SOLID, colour, 0});
        dc.Ellipse(band(i));
    }
    dc.Restore();
}

} // namespace dcs::graphics
