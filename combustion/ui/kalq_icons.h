// Kalq's pictures, drawn: the program icon (a burner flame), the exit dialog's icon and the tool
// bar's buttons (the chart page, the table page, print, about).
#pragma once

#include <QIcon>

namespace dcs::combustion {

QIcon ProgramIcon();
QIcon ExitIcon();
// The button of a tool bar command (24 x 24); a null icon for others.
QIcon CommandIcon(int id);

} // namespace dcs::combustion
