// CHolSector: the outline sector (type code 9), half of the ellipse in its rectangle cut along a
// diagonal; the quadrant of the drag that drew it chooses the half. Record after the common header:
// shapeRect, arcStart, arcEnd, lineWidth, three colours, a reserved int, quadrant (56 bytes).
#pragma once

#include "graphics/model/outline_shape.h"

namespace dcs::graphics {

class CHolSector : public OutlineShape {
    DCS_DECLARE_SERIAL(CHolSector)
public:
    CHolSector();
    CHolSector(const CRect& rect, Color colour, int width);

    void Serialize(CArchive& ar) override;

    CPoint arcStart; // ends of the radial lines, recomputed by every drawing
    CPoint arcEnd;
    int reserved = 0;
    int quadrant = 0; // 1 drag right and down, 2 left and up, 3 right and up, 4 left and down

protected:
    void DrawFigure(DrawContext& dc) override;
};

} // namespace dcs::graphics
