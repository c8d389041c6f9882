// PelmonB's filled rectangle: its static look.
#include "station/pelmonb/objects/solid_rect.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CSolidRect, &station::CSolidRect::classCRuntime, 1)

const PelmonShapeRules CSolidRect::kRules =
    ShapeRules(SkipRule::Rectangle, graphics::BandRule::HalfOpenFourLimits, true, IdleSkip::AfterCountdown);

void CSolidRect::Draw(DrawContext& dc)
{
    if (linkKind != -1) {
        PelmonFilled::Draw(dc);
        return;
    }
    dc.Save();
    dc.SetPen(BorderPen());
    SelectStaticBrush(dc, *this, false);
    dc.Rectangle(shapeRect);
    dc.Restore();
    if (fillMode != 1 || fillStyle != 7)
        return;
    // Fewer than two bands leave no middle to lighten towards: one band in the fill colour.
    if (gradientSteps < 2)
        dc.FillRect(shapeRect, fillColour);
    else
        DrawShading(dc);
}

} // namespace dcs::station::pelmonb
