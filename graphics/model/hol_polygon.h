// CHolPolygon: the outline polygon (type code 11), closed through up to 40 vertices held as
// fractions of its rectangle; its handles are the rectangle's corners, so reshaping scales it.
// Record after the common header: shapeRect, a reserved int, lineWidth, three colours, vertexCount
// n, then n pairs of float32 fractions (40 + 8n bytes).
#pragma once

#include "graphics/model/outline_shape.h"
#include "graphics/model/vertex_table.h"

namespace dcs::graphics {

class CHolPolygon : public OutlineShape {
    DCS_DECLARE_SERIAL(CHolPolygon)
public:
    CHolPolygon();
    CHolPolygon(const CRect& rect, const VertexArray& vertices, int count, Color colour, int width);

    void Serialize(CArchive& ar) override;

    VertexArray vertices{};
    int vertexCount = 0;
    int reserved = 0;

protected:
    void DrawFigure(DrawContext& dc) override;
};

} // namespace dcs::graphics
