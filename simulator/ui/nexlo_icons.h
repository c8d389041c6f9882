// The pictures on Nexlo's tool bar buttons, drawn here (the style's own for new, open, save, reload,
// start, stop and about; a character or the group's name with an arrow for the others), and the
// program's icon.
#pragma once

#include <QIcon>

namespace dcs::simulator {

// The icon of a command of the standard tool bar (a blank one for a button without a command).
QIcon nexloCommandIcon(int id);
QIcon nexloIcon();

} // namespace dcs::simulator
