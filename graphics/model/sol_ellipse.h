// CSolEllipse: the filled ellipse with dynamic links (type code 6), with hatched, hollow or shaded
// fills; the shading draws nested ellipses that grow lighter toward the centre.
#pragma once

#include "graphics/model/filled_shape.h"

namespace dcs::graphics {

class CSolEllipse : public FilledShape {
    DCS_DECLARE_SERIAL(CSolEllipse)
public:
    CSolEllipse();
    CSolEllipse(const CRect& rect, Color border, Color fill, int width);

    void Serialize(CArchive& ar) override;
    // Selected: the rectangle grown by 5; otherwise the ellipse region.
    bool HitTest(int x, int y) override;
    void Draw(DrawContext& dc) override;
    const char* SheetTitle() const override { return "实圆形属性"; }
    bool UsesEllipseSheetRules() const override { return true; }

    int gradientSteps = 5;
    int gradientDirection = 0; // 0 horizontal, 1 vertical

protected:
    void DrawShading(DrawContext& dc);
};

} // namespace dcs::graphics
