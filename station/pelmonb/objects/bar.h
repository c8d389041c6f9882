// PelmonB's bar (type code 16): the station's bar, whose colour by five bands, clamp (the minimum
// while off line, written back), fill and thousandth-of-the-span redraw threshold PelmonB shares;
// a bar of direction 2 (downwards) is clamped but draws nothing in PelmonB.
#pragma once

#include "station/objects/bar.h"
#include "station/pelmonb/objects/value_object.h"

namespace dcs::station::pelmonb {

class CBar : public PelmonValueObject<station::CBar> {
    DCS_DECLARE_SERIAL(CBar)
public:
    void Draw(DrawContext& dc) override;
    void DrawDynamic(DrawContext& dc);
};

} // namespace dcs::station::pelmonb
