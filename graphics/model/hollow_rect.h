// CHollowRect: the outline rectangle (type code 3). Record after the common header: shapeRect, lineWidth and
// the three state colours (32 bytes).
#pragma once

#include "graphics/model/outline_shape.h"

namespace dcs::graphics {

class CHollowRect : public OutlineShape {
    DCS_DECLARE_SERIAL(CHollowRect)
public:
    CHollowRect();
    CHollowRect(const CRect& rect, Color colour, int width);

    void Serialize(CArchive& ar) override;

protected:
    void DrawFigure(DrawContext& dc) override;
};

} // namespace dcs::graphics
