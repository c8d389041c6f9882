// The tools' dialogs are laid out in dialog units of their 9-point font: 1.5 pixels each way.
#pragma once

#include <QRect>

namespace dcs::controller_tools {

inline int dlu(int units) { return (units * 3 + 1) / 2; }
inline QRect dluRect(int x, int y, int width, int height) { return {dlu(x), dlu(y), dlu(width), dlu(height)}; }

} // namespace dcs::controller_tools
