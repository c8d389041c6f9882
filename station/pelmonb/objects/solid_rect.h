// PelmonB's filled rectangle (type code 2): the station's rectangle with PelmonB's per-tick redraw
// (four-limit bands, the countdown, the acknowledged-alarm skip and the skip of a digital blink
// whose state is not met), its static look (solid or hollow fill, or graded bands while unlinked)
// and its device rectangle.
#pragma once

#include "station/objects/solid_rect.h"
#include "station/pelmonb/objects/shape_redraw.h"

namespace dcs::station::pelmonb {

class CSolidRect : public PelmonFilled<CSolidRect, station::CSolidRect> {
    DCS_DECLARE_SERIAL(CSolidRect)
public:
    // Unlinked: the static look; linked: the decided colours.
    void Draw(DrawContext& dc) override;

    static const PelmonShapeRules kRules;
};

} // namespace dcs::station::pelmonb
