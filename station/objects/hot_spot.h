// The station's hot spot (type code 25): an invisible click area that carries one operator action
// (its record and the action's fields are the drawing model's). The station paints nothing for
// it, the tick leaves it alone, and a record the station stores always carries both later markers.
#pragma once

#include "graphics/model/hot_spot.h"
#include "station/objects/station_object.h"

namespace dcs::station {

class CHot : public graphics::CHot, public StationObject {
    DCS_DECLARE_SERIAL(CHot)
public:
    CHot() = default;

    // Storing writes the markers 20050714 and 20050622 with their fields.
    void Serialize(CArchive& ar) override;
    // Selects a pen of the frame colour and no brush; nothing is painted.
    void Draw(DrawContext& dc) override;

    int windowOpen = 0; // 1 while the pop-up window it opened exists
};

} // namespace dcs::station
