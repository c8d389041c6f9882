// PelmonB's bar (type code 16): the station's bar, whose colour by five bands, clamp (the minimum
// while off line, written back), fill (in every direction the editor offers) and
// thousandth-of-the-span redraw threshold PelmonB shares.
#pragma once

#include "station/objects/bar.h"
#include "station/pelmonb/objects/value_object.h"

namespace dcs::station::pelmonb {

class CBar : public PelmonValueObject<station::CBar> {
    DCS_DECLARE_SERIAL(CBar)
};

} // namespace dcs::station::pelmonb
