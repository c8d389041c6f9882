// CSolRoundRect: record, hit test and drawing.
#include "graphics/model/sol_round_rect.h"

#include "graphics/model/hol_round_rect.h"
#include "graphics/model/record_io.h"
#include "graphics/model/regions.h"

namespace dcs::graphics {

// Stores, hit-tests and paints the filled rounded rectangle. The corner size is worked out from
// the rectangle and `roundness` at the time of use, so the painted corners and the clickable
// region agree after a resize.
DCS_IMPLEMENT_SERIAL(CSolRoundRect, &CDraw::classCRuntime, 1)

CSolRoundRect::CSolRoundRect() = default;

CSolRoundRect::CSolRoundRect(const CRect& rect, float roundness_, Color border, Color fill, int width)
    : FilledShape(rect, border, fill, width), roundness(roundness_)
{
}

void CSolRoundRect::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangeRawPoint(ar, cornerSize);
    ar.Exchange(lineWidth);
    ExchangeRangeCounts(ar);
    ar.ExchangeAll(hideCondition, hatchStyle);
    ExchangeFloat(ar, roundness);
    ar.ExchangeAll(borderRangeOn, fillRangeOn, hideOn, fillMode, hideThreshold);
    ExchangeHeadStrings(ar);
    ExchangeColour(ar, borderColour);
    ExchangeColour(ar, fillColour);
    // The tables are as long as the counts say, so the counts come earlier in the record.
    ExchangeRanges(ar, borderRanges, borderRangeCount, false);
    ExchangeRanges(ar, fillRanges, fillRangeCount, false);
    ExchangeTail(ar, nullptr, nullptr);
}

bool CSolRoundRect::HitTest(int x, int y)
{
    if (selected)
        return HitsGrownRect(x, y);
    int c = RoundCorner(shapeRect, roundness);
    // Refreshes the member that Serialize stores; a selected object returns above without doing
    // so.
    cornerSize = {c, c};
    return PointInRoundRect(shapeRect, c, c, x, y);
}

void CSolRoundRect::Draw(DrawContext& dc)
{
    // Uses the same calculation as HitTest; changing one alone would make clicks miss the painted
    // corners.
    int c = RoundCorner(shapeRect, roundness);
    cornerSize = {c, c};
    dc.Save();
    dc.SetPen(BorderPen());
    dc.SetBrush(LogBrush{BS_SOLID, fillColour, 0});
    dc.RoundRect(shapeRect, c, c);
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

} // namespace dcs::graphics
