// PelmonB's filled rounded rectangle (type code 4): the station's rounded rectangle with PelmonB's
// per-tick redraw (five-band rule, no countdown: an unchanged digital shape that does not blink is
// not repainted), always drawn in its decided colours with corners of trunc(height x ratio), and
// its device rectangle.
#pragma once

#include "station/objects/sol_round_rect.h"
#include "station/pelmonb/objects/shape_redraw.h"

namespace dcs::station::pelmonb {

class CSolRoundRect : public PelmonFilled<CSolRoundRect, station::CSolRoundRect> {
    DCS_DECLARE_SERIAL(CSolRoundRect)
public:
    static const PelmonShapeRules kRules;
};

} // namespace dcs::station::pelmonb
