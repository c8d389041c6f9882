// CHollowRect: record and figure.
#include "graphics/model/hollow_rect.h"

namespace dcs::graphics {

// Gives OutlineShape the record and the figure of a plain rectangle, with the rectangle, colour
// and width held by the base class.
DCS_IMPLEMENT_SERIAL(CHollowRect, &CDraw::classCRuntime, 1)

CHollowRect::CHollowRect() : OutlineShape({0, 0, 0}) {}

CHollowRect::CHollowRect(const CRect& rect, Color colour, int width) : OutlineShape(rect, colour, width, {0, 0, 0}) {}

void CHollowRect::Serialize(CArchive& ar)
{
    // The common header goes first, since loading follows the same order as storing.
    CDraw::Serialize(ar);
    ExchangeRectWidthColours(ar);
}

void CHollowRect::DrawFigure(DrawContext& dc) { dc.Rectangle(shapeRect); }

} // namespace dcs::graphics
