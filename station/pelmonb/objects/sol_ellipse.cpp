// PelmonB's filled ellipse: its static look.
#include "station/pelmonb/objects/sol_ellipse.h"

namespace dcs::station::pelmonb {

// Draws an ellipse in its static look while its link kind is -1 and hands any other link kind to
// the shared decided-colour drawing.
DCS_IMPLEMENT_SERIAL(CSolEllipse, &station::CSolEllipse::classCRuntime, 1)

const PelmonShapeRules CSolEllipse::kRules =
    ShapeRules(SkipRule::States, graphics::BandRule::HalfOpenFourLimits, true, IdleSkip::AfterCountdown);

void CSolEllipse::Draw(DrawContext& dc)
{
    if (linkKind != -1) {
        PelmonFilled::Draw(dc);
        return;
    }
    dc.Save();
    dc.SetPen(BorderPen());
    SelectStaticBrush(dc, *this, true);
    dc.Ellipse(shapeRect);
    dc.Restore();
    // Kind 7 has already received a solid fill and border above; the shading goes over them.
    if (fillMode == 1 && fillStyle == 7)
        DrawShading(dc);
}

} // namespace dcs::station::pelmonb
