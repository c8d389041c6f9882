// CHolRoundRect: record and figure.
#include "graphics/model/hol_round_rect.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"

namespace dcs::graphics {

// Stores and draws an outline rectangle with rounded corners, whose size RoundCorner derives from
// the height.
DCS_IMPLEMENT_SERIAL(CHolRoundRect, &CDraw::classCRuntime, 1)

CHolRoundRect::CHolRoundRect() : OutlineShape(kBlackRedBlue) {}

CHolRoundRect::CHolRoundRect(const CRect& rect, float roundness_, Color colour, int width)
    : OutlineShape(rect, colour, width, kBlackRedBlue), roundness(roundness_)
{
}

void CHolRoundRect::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangeRawPoint(ar, cornerSize);
    ar.Exchange(lineWidth);
    ExchangeColours(ar);
    ar.Exchange(reserved);
    ExchangeFloat(ar, roundness);
}

void CHolRoundRect::DrawFigure(DrawContext& dc)
{
    // Drawing also updates cornerSize, which Serialize stores, so the record carries the size of
    // the last drawing.
    int c = RoundCorner(shapeRect, roundness);
    cornerSize = {c, c};
    dc.RoundRect(shapeRect, c, c);
}

int RoundCorner(const CRect& r, float roundness)
{
    // The width plays no part: height 50 with roundness 0.25 gives 12.5, cut to 12.
    return TruncCoordinate(static_cast<float>(RectHeight(r)) * roundness);
}

} // namespace dcs::graphics
