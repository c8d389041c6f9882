// The station's filled rectangle: its per-tick redraw and full repaint.
#include "station/objects/solid_rect.h"

namespace dcs::station {

// Draws the rectangle through the shared filled-shape code under kTraits. An unlinked rectangle is
// painted from its stored look alone; a linked one gets its decided colours and, unless it is
// moving, a tick redraw on top.
DCS_IMPLEMENT_SERIAL(CSolidRect, &graphics::CSolidRect::classCRuntime, 1)

const FilledTraits CSolidRect::kTraits{SkipRule::Rectangle, {}, true, false, true};

CSolidRect::CSolidRect()
{
    SetStationDefaults(*this);
}

void CSolidRect::Serialize(CArchive& ar)
{
    // Set before the base class writes the record, so that it stores the newest form whatever was
    // loaded.
    if (ar.IsStoring())
        markers = graphics::RecordMarkers::Newest();
    graphics::CSolidRect::Serialize(ar);
}

void CSolidRect::DrawDynamic(DrawContext& dc) { RedrawFilled(dc, kTraits); }

void CSolidRect::Draw(DrawContext& dc)
{
    if (linkKind == -1) {
        dc.Save();
        dc.SetPen(LogPen{PS_SOLID, {lineWidth, lineWidth}, borderColour});
        SelectPatternBrush(dc, *this);
        dc.Rectangle(shapeRect);
        dc.Restore();
        if (fillMode == 1 && fillStyle == 7)
            DrawStationShading(dc);
        return;
    }
    DrawDecided(dc, kTraits.rules);
    // A moving rectangle is where its tick draws it already.
    if (!MovedPlace())
        DrawDynamic(dc);
}

void CSolidRect::DrawStationShading(DrawContext& dc)
{
    // A single step has no colour transition to show, so the area is filled flat with the fill
    // colour.
    if (gradientSteps == 1)
        dc.FillRect(shapeRect, fillColour);
    else
        DrawShading(dc);
}

} // namespace dcs::station
