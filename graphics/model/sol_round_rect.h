// CSolRoundRect: the filled rounded rectangle with dynamic links (type code 4); corners of the
// height times `roundness`, always filled solid in the fill colour.
#pragma once

#include "graphics/model/filled_shape.h"

namespace dcs::graphics {

class CSolRoundRect : public FilledShape {
    DCS_DECLARE_SERIAL(CSolRoundRect)
public:
    CSolRoundRect();
    CSolRoundRect(const CRect& rect, float roundness, Color border, Color fill, int width);

    void Serialize(CArchive& ar) override;
    // Selected: the rectangle grown by 5; otherwise the rounded-rectangle region (the corner size
    // recomputed first).
    bool HitTest(int x, int y) override;
    void Draw(DrawContext& dc) override;
    const char* SheetTitle() const override { return "圆角矩形属性"; }

    float roundness = 0.0f;
    CPoint cornerSize; // as last computed
};

} // namespace dcs::graphics
