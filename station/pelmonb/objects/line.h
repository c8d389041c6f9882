// PelmonB's straight line (type code 1): the station's line read from the editor's record, with its
// end points from the position rectangle and the direction, drawn as stored (dashed where set) and
// per tick solid in the colour its binding decides: the half-open four-limit bands of an analog
// binding, the digital colours, hiding and blinking in the picture background colour. PelmonB
// binds analog and digital points only and never turns a line as a needle.
#pragma once

#include "station/objects/line.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

class CLine : public station::CLine, public PelmonObject {
    DCS_DECLARE_SERIAL(CLine)
public:
    // Slot 5: the position rectangle (not the end points) as the device rectangle.
    void OffsetForPaste() override { deviceRect = position; }

    void UpdateInputs(const StationInputs& inputs);
    // The tick: the blink phase inverted, then the redraw when an animation or the blink is on.
    void Tick(DrawContext& dc);
    bool Animated() const { return colourLinkOn != 0 || hideOn != 0 || stateColourOn != 0 || blink != 0; }
    void DrawDynamic(DrawContext& dc);
    Color DynamicColour() const;
};

} // namespace dcs::station::pelmonb
