// PelmonB's polyline (type code 12): the station's polyline with PelmonB's per-tick redraw, in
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

    // The tick: the blink phase inverted, then the redraw when an animation or the blink is on.
    void Tick(DrawContext& dc);
    // Moving (analog binding with the move flag): erased at its last place in the background colour
    // and drawn in its line colour at its own rectangle shifted by the value's share of the move
    // distance; otherwise drawn at its own rectangle in the colour its binding decides.
    void DrawDynamic(DrawContext& dc);
};

} // namespace dcs::station::pelmonb
