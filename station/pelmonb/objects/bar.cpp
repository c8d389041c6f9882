// PelmonB's bar.
#include "station/pelmonb/objects/bar.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CBar, &station::CBar::classCRuntime, 1)

} // namespace dcs::station::pelmonb
