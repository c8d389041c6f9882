// A colour of the list's tables as a Qt colour.
#pragma once

#include "simulator/veldix/core/list_rows.h"

#include <QColor>

namespace dcs::veldix {

inline QColor qcolour(const RowColour& c) { return QColor(c.r, c.g, c.b); }

} // namespace dcs::veldix
