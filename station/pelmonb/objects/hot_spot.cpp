// PelmonB's hot spot.
#include "station/pelmonb/objects/hot_spot.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CHot, &station::CHot::classCRuntime, 1)

} // namespace dcs::station::pelmonb
