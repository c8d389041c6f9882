// The station's fixed text (type code 13): painted by its full repaint, on every tick too, at the
// top-left corner of its stored rectangle in colour 1 (the alarm flag, which the station never
// sets, would pick colours 2 and 3); vertical texts in the "@" face of their font, upright in a
// column right of the origin.
#pragma once

#include "graphics/model/text_object.h"
#include "station/objects/station_object.h"

namespace dcs::station {

class CText : public graphics::CText, public StationObject {
    DCS_DECLARE_SERIAL(CText)
public:
    CText() = default;

    // Draws the text; neither the stored rectangle nor the stored text size changes.
    void Draw(DrawContext& dc) override;
    // The colour the alarm flag picks: 0 colour 1, 1 colour 2, 2 colour 3.
    Color AlarmColour() const;
};

} // namespace dcs::station
