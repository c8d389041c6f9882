// The data roles of Nexlo's list models beyond Qt's own: the colours the rows are drawn in and the
// numbers the editing model keeps with each row.
#pragma once

#include <Qt>

namespace dcs::simulator {

enum RowRole : int {
    DrawnRole = Qt::UserRole + 1, // bool: false for a row that is not drawn
    FillRole,                     // QColor of the row when unselected
    SelectedFillRole,             // QColor of the row when selected
    ItemDataRole,                 // int: the row's item data (the encoded word of the DCS list)
    KindRole,                     // int: the DCS row's kind code
    MarkRole,                     // bool: the DCS row's link mark
    NumberRole,                   // int: the DCS row's point number
};

} // namespace dcs::simulator
