// The station's filled polygon: its per-tick redraw and full repaint.
#include "station/objects/sol_polygon.h"

namespace dcs::station {

DCS_IMPLEMENT_SERIAL(CSolPolygon, &graphics::CSolPolygon::classCRuntime, 1)

const FilledTraits CSolPolygon::kTraits{
    SkipRule::None, {graphics::BandRule::OpenFiveLimits, true, false, true, false}, true, true};

CSolPolygon::CSolPolygon()
{
    SetStationDefaults(*this);
}

void CSolPolygon::DrawFigure(DrawContext& dc, const CRect& at)
{
    dc.Polygon(graphics::VertexPositions(vertices, vertexCount, at));
}

void CSolPolygon::DrawDynamic(DrawContext& dc) { RedrawFilled(dc, kTraits); }

void CSolPolygon::Draw(DrawContext& dc)
{
    graphics::LinkRules rules = kTraits.rules;
    rules.alarmTests = false;
    const graphics::ShapeLook look = graphics::EvaluateFilledLinks(*this, Inputs(), rules);
    DrawWith(dc, look.line, look.fill, shapeRect);
}

} // namespace dcs::station
