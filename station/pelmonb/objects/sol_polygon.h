// PelmonB's filled polygon (type code 10): the station's polygon with PelmonB's per-tick redraw
// (five-band rule, the countdown, hiding by the second state for digital links only), always drawn
// in its decided colours, and its device rectangle.
#pragma once

#include "station/objects/sol_polygon.h"
#include "station/pelmonb/objects/shape_redraw.h"

namespace dcs::station::pelmonb {

class CSolPolygon : public PelmonFilled<CSolPolygon, station::CSolPolygon> {
    DCS_DECLARE_SERIAL(CSolPolygon)
public:
    static const PelmonShapeRules kRules;
};

} // namespace dcs::station::pelmonb
