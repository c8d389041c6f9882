// The formula pictures of the dynamic blocks' dialogs, drawn in code at the pictures' sizes: e
// raised to -τs (delay), dx/dt (differentiator), k over s (integrator) and the general discrete
// transfer function.
#pragma once

#include <QWidget>

namespace dcs::diagram {

QWidget* DelayPicture();
QWidget* DiffPicture();
QWidget* IntegPicture();
QWidget* DtfPicture();

} // namespace dcs::diagram
