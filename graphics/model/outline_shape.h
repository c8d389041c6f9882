// OutlineShape: what the five outline shapes (CHollowRect, CHolEllipse, CHolRoundRect, CHolSector,
// CHolPolygon) share: one pen of `lineWidth` in the colour of the state, no fill, four corner
// handles, a paste offset of (+100, +100), no turning, and the embedded animation link dialog,
// which the shape's record does not keep: it is shown read-only with a note and hands nothing back.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/model/rect_shape.h"

#include <array>

namespace dcs::graphics {

// The note of the read-only animation link dialog of the outline shapes.
inline constexpr const char* kOutlineLinkNote = "此图形的文件不保存动画连接，这里的设置只能查看，不能修改。";

class OutlineShape : public RectShape {
public:
    void Flip(int) override {}
    // Shows the link dialog read-only; always false (nothing taken).
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    int lineWidth = 1;
    std::array<Color, 3> lineColours{0, 0, 0}; // pen colour for state 0, 1, 2
    // The link dialog, kept with the shape; it shows what was last entered in it.
    AnimationLinkData linkDialog;

protected:
    explicit OutlineShape(std::array<Color, 3> colours);
    OutlineShape(const CRect& rect, Color colour, int width, std::array<Color, 3> colours);
    // The figure in the pen and null brush already selected.
    virtual void DrawFigure(DrawContext& dc) = 0;
    // shapeRect, lineWidth and the three colours, in this order.
    void ExchangeRectWidthColours(CArchive& ar);
    void ExchangeColours(CArchive& ar);
};

// Pen colours of the outline shapes that start with 0, red and blue.
inline constexpr std::array<Color, 3> kBlackRedBlue{0x000000, 0x0000FF, 0xFF0000};

} // namespace dcs::graphics
