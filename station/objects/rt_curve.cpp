// The station's older real-time curve.
#include "station/objects/rt_curve.h"

#include <ctime>

namespace dcs::station {

DCS_IMPLEMENT_SERIAL(CRtCurve, &graphics::CRtCurve::classCRuntime, 1)

void CRtCurve::Draw(DrawContext& dc)
{
    startTime = static_cast<std::int64_t>(std::time(nullptr)) - timeLength;
    graphics::CRtCurve::Draw(dc);
}

} // namespace dcs::station
