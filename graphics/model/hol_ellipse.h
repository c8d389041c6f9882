// CHolEllipse: the outline ellipse (type code 7), inscribed in its rectangle. Record after the common header: shapeRect, lineWidth and
// the three state colours (32 bytes).
#pragma once

#include "graphics/model/outline_shape.h"

namespace dcs::graphics {

class CHolEllipse : public OutlineShape {
    DCS_DECLARE_SERIAL(CHolEllipse)
public:
    CHolEllipse();
    CHolEllipse(const CRect& rect, Color colour, int width);

    void Serialize(CArchive& ar) override;

protected:
    void DrawFigure(DrawContext& dc) override;
};

} // namespace dcs::graphics
