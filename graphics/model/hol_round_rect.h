// CHolRoundRect: the outline rounded rectangle (type code 5). Its corner ellipse is the height of
// the rectangle times `roundness` both ways, recomputed by every drawing. Record after the common
// header: shapeRect, cornerSize, lineWidth, three colours, a reserved int, roundness (48 bytes).
#pragma once

#include "graphics/model/outline_shape.h"

namespace dcs::graphics {

class CHolRoundRect : public OutlineShape {
    DCS_DECLARE_SERIAL(CHolRoundRect)
public:
    CHolRoundRect();
    CHolRoundRect(const CRect& rect, float roundness, Color colour, int width);

    void Serialize(CArchive& ar) override;

    CPoint cornerSize; // width and height of the corner ellipse
    float roundness = 0.0f;
    int reserved = 0;

protected:
    void DrawFigure(DrawContext& dc) override;
};

// The corner size of a rounded rectangle: trunc(height * roundness), in single precision.
int RoundCorner(const CRect& r, float roundness);

} // namespace dcs::graphics
