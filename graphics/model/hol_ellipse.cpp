// CHolEllipse: record and figure.
#include "graphics/model/hol_ellipse.h"

namespace dcs::graphics {

// Gives OutlineShape the record and the figure of an ellipse, with the rectangle, colour and width
// held by the base class.
DCS_IMPLEMENT_SERIAL(CHolEllipse, &CDraw::classCRuntime, 1)

CHolEllipse::CHolEllipse() : OutlineShape({0, 0, 0}) {}

CHolEllipse::CHolEllipse(const CRect& rect, Color colour, int width) : OutlineShape(rect, colour, width, {0, 0, 0}) {}

void CHolEllipse::Serialize(CArchive& ar)
{
    // The common header goes first, since loading follows the same order as storing.
    CDraw::Serialize(ar);
    ExchangeRectWidthColours(ar);
}

void CHolEllipse::DrawFigure(DrawContext& dc) { dc.Ellipse(shapeRect); }

} // namespace dcs::graphics
