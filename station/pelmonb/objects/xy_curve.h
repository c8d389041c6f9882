// PelmonB's X-Y curve (type code 19): the station's X-Y curve (500-point trace reset to the plot's
// bottom-left corner inside its frame at load, its chart with grid, scales and read-outs, the trace
// inside the frame at the window's scale, one sample a tick that draws only what changed, no
// division for a range of no width or no divisions) with its device rectangle.
#pragma once

#include "station/objects/xy_curve.h"
#include "station/pelmonb/objects/pelmon_object.h"

namespace dcs::station::pelmonb {

class CXYCurve : public station::CXYCurve, public PelmonObject {
    DCS_DECLARE_SERIAL(CXYCurve)
public:
    void OffsetForPaste() override { deviceRect = shapeRect; }
};

} // namespace dcs::station::pelmonb
