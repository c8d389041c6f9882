// The manager's pictures, drawn: the program icon (a controller rack), the start button (a green
// triangle) and the stop button (a red square).
#pragma once

#include <QIcon>

namespace dcs::zalto {

QIcon programIcon();
QIcon startIcon();
QIcon stopIcon();

} // namespace dcs::zalto
