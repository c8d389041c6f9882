// What the command road takes of PelmonB's clicked button or hot spot: its action, its device
// rectangle, the command members (the object's command code text decides "MAO"/"MSP"), the
// set-value members and, for buttons, the caption, the confirmation and the identity flag. Hot
// spots ask for neither confirmation nor identity.
#pragma once

#include "station/commands/command_road.h"
#include "station/pelmonb/objects/hot_spot.h"
#include "station/pelmonb/objects/qv_button.h"

namespace dcs::station::pelmonb {

commands::ClickedObject ClickedFrom(const CQVButton& button);
commands::ClickedObject ClickedFrom(const CHot& hot);

} // namespace dcs::station::pelmonb
