// The station's filled ellipse: its per-tick redraw and full repaint.
#include "station/objects/sol_ellipse.h"

namespace dcs::station {

// Draws the ellipse through the shared filled-shape animation, steered by kTraits. The tick hands
// everything to RedrawFilled; the full repaint uses the same link rules, but draws an unlinked
// ellipse itself from its stored colours.
DCS_IMPLEMENT_SERIAL(CSolEllipse, &graphics::CSolEllipse::classCRuntime, 1)

const FilledTraits CSolEllipse::kTraits{
    SkipRule::States, {graphics::BandRule::HalfOpenFourLimits, true, true, true, false}, true, true, true};

CSolEllipse::CSolEllipse()
{
    SetStationDefaults(*this);
}

void CSolEllipse::Serialize(CArchive& ar)
{
    // Only storing replaces the markers; loading leaves them to the base class.
    if (ar.IsStoring())
        markers = graphics::RecordMarkers::Newest();
    graphics::CSolEllipse::Serialize(ar);
}

void CSolEllipse::DrawDynamic(DrawContext& dc) { RedrawFilled(dc, kTraits); }

void CSolEllipse::Draw(DrawContext& dc)
{
    if (linkKind == -1) {
        dc.Save();
        dc.SetPen(LogPen{PS_SOLID, {lineWidth, lineWidth}, borderColour});
        SelectPatternBrush(dc, *this);
        dc.Ellipse(shapeRect);
        dc.Restore();
        // The shading goes on after the outlined ellipse, once the pen and brush are restored.
        if (fillMode == 1 && fillStyle == 7)
            DrawShading(dc);
        return;
    }
    DrawDecided(dc, kTraits.rules);
}

} // namespace dcs::station
