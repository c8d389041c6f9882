// The pictures on the tool box's buttons, drawn here (24 x 24).
#pragma once

#include <QIcon>

namespace dcs::graphics {

QIcon ToolIcon(int id);

} // namespace dcs::graphics
