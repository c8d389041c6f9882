// PelmonB's filled rounded rectangle (type code 4): the station's rounded rectangle with PelmonB's
// per-tick redraw (five-band rule, no countdown: an unchanged digital shape that does not blink is
// not repainted), always drawn in its decided colours with corners of trunc(height x ratio), and
// its device rectangle.
#pragma once

#include "station/objects/sol_round_rect.h"
#include "station/pelmonb/objects/shape_redraw.h"

namespace dcs::station::pelmonb {

class CSolRoundRect : public station::CSolRoundRect, public PelmonShape {
    DCS_DECLARE_SERIAL(CSolRoundRect)
public:
    void OffsetForPaste() override { deviceRect = shapeRect; }
    bool HitTest(int x, int y) override { return HitsGrownRect(x, y); }
    void Draw(DrawContext& dc) override { DrawDecided(dc, kRules.traits.rules); }
    void DrawDynamic(DrawContext& dc) { RedrawPelmon(*this, *this, dc, kRules); }

    static const PelmonShapeRules kRules;
};

} // namespace dcs::station::pelmonb
