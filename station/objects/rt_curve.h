// The station's older real-time curve (`CRtCurve`): loaded with the picture and painted (frame,
// grid, value and clock-time labels, pen names), but given no samples and no tick work. Its time
// labels end at the time of the paint: the first shows the paint time less the curve's time span.
#pragma once

#include "graphics/model/rt_curve.h"
#include "station/objects/station_object.h"

namespace dcs::station {

class CRtCurve : public graphics::CRtCurve, public StationObject {
    DCS_DECLARE_SERIAL(CRtCurve)
public:
    CRtCurve() = default;
    void Draw(DrawContext& dc) override;
};

} // namespace dcs::station
