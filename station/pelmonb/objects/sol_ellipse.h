// PelmonB's filled ellipse (type code 6): the station's ellipse with PelmonB's per-tick redraw
// (four-limit bands, the countdown and the acknowledged-alarm skip, hiding by the second state for
// digital and packed links), its static look (hatched, hollow or concentrically graded fill while
// unlinked) and its device rectangle.
#pragma once

#include "station/objects/sol_ellipse.h"
#include "station/pelmonb/objects/shape_redraw.h"

namespace dcs::station::pelmonb {

class CSolEllipse : public station::CSolEllipse, public PelmonShape {
    DCS_DECLARE_SERIAL(CSolEllipse)
public:
    void OffsetForPaste() override { deviceRect = shapeRect; }
    bool HitTest(int x, int y) override { return HitsGrownRect(x, y); }
    void Draw(DrawContext& dc) override;
    void DrawDynamic(DrawContext& dc) { RedrawPelmon(*this, *this, dc, kRules); }

    static const PelmonShapeRules kRules;
};

} // namespace dcs::station::pelmonb
