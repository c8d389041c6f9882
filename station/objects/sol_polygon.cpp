// The station's filled polygon: its per-tick redraw and full repaint.
#include "station/objects/sol_polygon.h"

namespace dcs::station {

// Animates the polygon through the shared filled-shape code, with kTraits as its settings and
// DrawFigure as the shape. Tick and full repaint use the same link rules, and no separate branch
// exists for an unlinked polygon.
DCS_IMPLEMENT_SERIAL(CSolPolygon, &graphics::CSolPolygon::classCRuntime, 1)

const FilledTraits CSolPolygon::kTraits{
    SkipRule::None, {graphics::BandRule::OpenFiveLimits, true, false, true, false}, true, true, true};

CSolPolygon::CSolPolygon()
{
    SetStationDefaults(*this);
}

void CSolPolygon::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        markers = graphics::RecordMarkers::Newest();
    graphics::CSolPolygon::Serialize(ar);
}

void CSolPolygon::DrawFigure(DrawContext& dc, const CRect& at)
{
    // Vertices are placed for the given rectangle, so a moved polygon needs no change to its
    // stored points.
    dc.Polygon(graphics::VertexPositions(vertices, vertexCount, at));
}

void CSolPolygon::DrawDynamic(DrawContext& dc) { RedrawFilled(dc, kTraits); }

void CSolPolygon::Draw(DrawContext& dc)
{
    DrawDecided(dc, kTraits.rules);
}

} // namespace dcs::station
