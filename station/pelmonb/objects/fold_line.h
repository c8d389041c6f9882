// PelmonB's polyline (type code 12): the station's polyline with PelmonB's place of a moving one, in
// which an empty move range draws the polyline unmoved at its own rectangle (the station keeps it
// where it was), and with its own rectangle as the device rectangle.
#pragma once

#include "station/objects/fold_line.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

class CFoldLine : public station::CFoldLine, public PelmonObject {
    DCS_DECLARE_SERIAL(CFoldLine)
public:
    void OffsetForPaste() override { deviceRect = shapeRect; }

    // Moving (analog binding with the move flag): its own rectangle shifted by the value's share of
    // the move distance, where the tick draws it in its line colour after erasing its last place
    // in the background colour, and its full repaint alike.
    std::optional<CRect> MovingPlace() const override;
};

} // namespace dcs::station::pelmonb
