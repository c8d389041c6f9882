// PelmonB's X-Y curve.
#include "station/pelmonb/objects/xy_curve.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CXYCurve, &station::CXYCurve::classCRuntime, 1)

} // namespace dcs::station::pelmonb
