// Drawing the faces of the analog processing blocks in the block's own coordinates: x to the right
// of its left edge and y below its top edge (the page's y grows upward, so (x, y) is the point
// (left + x, top - y)). Texts stand with their top-left corner at the point, in Arial of the given
// height.
#pragma once

#include "diagram/model/qv_obj.h"
#include "platform/draw/draw_context.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace dcs::diagram {

class FaceDrawing {
public:
    FaceDrawing(DrawContext& dc, const CQvObj& block);

    CPoint At(int x, int y) const { return {m_rect.left + x, m_rect.top - y}; }
    void Line(int x1, int y1, int x2, int y2);
    void Polyline(std::initializer_list<std::pair<int, int>> points);
    // The ellipse in the box (x1, y1)-(x2, y2), filled with the selected brush.
    void Ellipse(int x1, int y1, int x2, int y2);
    void Text(int x, int y, int height, const std::string& text);
    // Texts of one height.
    struct Label {
        int x, y;
        const char* text;
    };
    void Texts(int height, std::initializer_list<Label> labels);

    // The block's brush and pen (the null ones while the block has them switched off).
    void SelectBlockBrushAndPen();
    void SelectBlockPen();
    // A black pen of width 0, solid or dotted.
    void SelectThinPen(bool dotted);

    const CRect& Rect() const { return m_rect; }
    DrawContext& Context() { return m_dc; }

private:
    DrawContext& m_dc;
    const CQvObj& m_block;
    CRect m_rect;
};

} // namespace dcs::diagram
