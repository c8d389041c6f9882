// PelmonB's sector (type code 8): the station's sector, whose per-tick pie PelmonB shares, with
// PelmonB's static look: the shaded 3D figure whose kind is the record's link kind, whose light
// position (percent, held to 0 to 100) is its hide state and whose base colour is its digital fill
// colour for state 1. Its slot 5 does nothing, so its device rectangle stays empty.
#pragma once

#include "station/objects/sol_sector.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

class CSolSector : public station::CSolSector, public PelmonObject {
    DCS_DECLARE_SERIAL(CSolSector)
public:
    void OffsetForPaste() override {}
    void Draw(DrawContext& dc) override;

    int FigureKind() { return LinkKind(); }
    int LightPosition() { return DigitalHideState(); }
    Color FigureColour() const { return stateColour1; }
};

} // namespace dcs::station::pelmonb
