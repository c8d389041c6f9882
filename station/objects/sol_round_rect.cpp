// The station's filled rounded rectangle: its per-tick redraw and full repaint.
#include "station/objects/sol_round_rect.h"

#include "graphics/model/hol_round_rect.h"

namespace dcs::station {

// Draws the rounded rectangle through the shared filled-shape code, refreshing the corner size
// from the current rectangle before it is used. The tick and the full repaint differ in their band
// rule.
DCS_IMPLEMENT_SERIAL(CSolRoundRect, &graphics::CSolRoundRect::classCRuntime, 1)

const FilledTraits CSolRoundRect::kTraits{
    SkipRule::States, {graphics::BandRule::OpenFiveLimits, false, true, true, false}, false, false, true};

CSolRoundRect::CSolRoundRect()
{
    SetStationDefaults(*this);
}

void CSolRoundRect::UpdateCorner()
{
    // Measured on shapeRect, not on the rectangle being drawn: height 45 with ratio 0.25 gives 11.
    const int c = graphics::RoundCorner(shapeRect, roundness);
    cornerSize = {c, c};
}

void CSolRoundRect::DrawFigure(DrawContext& dc, const CRect& at)
{
    UpdateCorner();
    dc.RoundRect(at, cornerSize.x, cornerSize.y);
}

void CSolRoundRect::DrawDynamic(DrawContext& dc)
{
    UpdateCorner();
    RedrawFilled(dc, kTraits);
}

void CSolRoundRect::Draw(DrawContext& dc)
{
    // Works on a copy, because kTraits is shared by all rounded rectangles and the tick needs its
    // own band rule.
    graphics::LinkRules rules = kTraits.rules;
    rules.bands = graphics::BandRule::HalfOpenFiveLimits;
    DrawDecided(dc, rules);
}

} // namespace dcs::station
