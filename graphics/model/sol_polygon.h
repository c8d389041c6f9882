// CSolPolygon: the filled polygon with dynamic links (type code 10): up to 40 vertices held as
// fractions of its rectangle, one handle per vertex, always filled solid in the fill colour.
#pragma once

#include "graphics/model/filled_shape.h"
#include "graphics/model/vertex_table.h"

namespace dcs::graphics {

class CSolPolygon : public FilledShape {
    DCS_DECLARE_SERIAL(CSolPolygon)
public:
    CSolPolygon();
    CSolPolygon(const CRect& rect, const VertexArray& vertices, int count, Color border, Color fill, int width);

    void Serialize(CArchive& ar) override;
    int GetHandleCount() override;
    CPoint GetHandle(int n) override;
    CRect GetHandleRect(int n) override;
    int GetHandleCursor(int n) override;
    // The vertex n whose square holds the point; 0 inside the rectangle; -1 elsewhere.
    int HitTestHandle(int x, int y) override;
    void MoveHandleTo(int n, int x, int y) override;
    bool HitTest(int x, int y) override;
    void Flip(int kind) override;
    void DrawHandleDrag(DrawContext& dc, int x, int y, int n) override;
    void Draw(DrawContext& dc) override;
    const char* SheetTitle() const override { return "圆角矩形属性"; }

    int vertexCount = 0;
    VertexArray vertices{};
};

} // namespace dcs::graphics
