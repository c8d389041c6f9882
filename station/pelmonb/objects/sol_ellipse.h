// PelmonB's filled ellipse (type code 6): the station's ellipse with PelmonB's per-tick redraw
// (four-limit bands, the countdown and the acknowledged-alarm skip, hiding by the second state for
// digital and packed links), its static look (hatched, hollow or concentrically graded fill while
// unlinked) and its device rectangle.
#pragma once

#include "station/objects/sol_ellipse.h"
#include "station/pelmonb/objects/shape_redraw.h"

namespace dcs::station::pelmonb {

class CSolEllipse : public PelmonFilled<CSolEllipse, station::CSolEllipse> {
    DCS_DECLARE_SERIAL(CSolEllipse)
public:
    // Unlinked: the static look; linked: the decided colours.
    void Draw(DrawContext& dc) override;

    static const PelmonShapeRules kRules;
};

} // namespace dcs::station::pelmonb
