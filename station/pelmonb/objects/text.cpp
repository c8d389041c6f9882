// PelmonB's fixed text: its class.
#include "station/pelmonb/objects/text.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CText, &station::CText::classCRuntime, 1)

} // namespace dcs::station::pelmonb
