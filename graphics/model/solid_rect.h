// CSolidRect: the filled rectangle with dynamic links (type code 2). Its brush follows the hatch
// code alone; its shading fills slices that grow lighter toward the middle and darker after it.
#pragma once

#include "graphics/model/filled_shape.h"

namespace dcs::graphics {

class CSolidRect : public FilledShape {
    DCS_DECLARE_SERIAL(CSolidRect)
public:
    CSolidRect();
    CSolidRect(const CRect& rect, Color border, Color fill, int width);

    void Serialize(CArchive& ar) override;
    void Draw(DrawContext& dc) override;
    const char* SheetTitle() const override { return "实矩形属性"; }

    int gradientSteps = 5;
    int gradientDirection = 0; // 0 horizontal, 1 vertical

protected:
    void DrawShading(DrawContext& dc);
};

// The brush of a filled rectangle's hatch code: 1 to 6 give the hatched brushes 3, 4, 5, 2, 0, 1
// (that is, the fill-style list entries 0 to 5), any other code a solid brush.
LogBrush RectangleFillBrush(int hatchStyle, Color fill);

} // namespace dcs::graphics
