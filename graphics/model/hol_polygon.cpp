// CHolPolygon: record and figure.
#include "graphics/model/hol_polygon.h"

#include "graphics/model/record_io.h"

namespace dcs::graphics {

// Stores an outline polygon and draws it by turning its vertex fractions into positions within
// shapeRect, so a changed rectangle needs no change to the vertices.
DCS_IMPLEMENT_SERIAL(CHolPolygon, &CDraw::classCRuntime, 1)

CHolPolygon::CHolPolygon() : OutlineShape(kBlackRedBlue) {}

CHolPolygon::CHolPolygon(const CRect& rect, const VertexArray& v, int count, Color colour, int width)
    : OutlineShape(rect, colour, width, kBlackRedBlue), vertices(v), vertexCount(count)
{
}

void CHolPolygon::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ar.ExchangeAll(reserved, lineWidth);
    ExchangeColours(ar);
    // The count precedes the vertices because it tells how many pairs follow; its limits keep it
    // between 0 and kMaxVertices.
    ExchangeCount(ar, vertexCount, 0, kMaxVertices, "vertex count");
    ExchangeVertices(ar, vertices, vertexCount);
}

void CHolPolygon::DrawFigure(DrawContext& dc) { dc.Polygon(VertexPositions(vertices, vertexCount, shapeRect)); }

} // namespace dcs::graphics
