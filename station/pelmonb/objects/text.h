// PelmonB's fixed text (type code 13): the station's text, drawn at the top-left corner of its own
// rectangle in the first state colour with the default Arial (height 20) or the stored font, a
// vertical text in the "@" face upright in a column right of the origin; the stored width is used
// as it is and nothing measured is stored back. A blinking text is drawn again at every tick where
// its last drawing no longer stands (station::CText::Tick) and never disappears.
#pragma once

#include "station/objects/text.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

class CText : public station::CText, public PelmonObject {
    DCS_DECLARE_SERIAL(CText)
public:
    void OffsetForPaste() override { deviceRect = shapeRect; }
};

} // namespace dcs::station::pelmonb
