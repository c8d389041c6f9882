// The Tab order of a window as its layouts place its controls: row by row and, within a row, left
// to right; the controls of a group box or of a part that stands beside another in their own order
// before those of the next part. The buttons of the bottom row thus come last, whatever the order
// in which the controls were made.
#pragma once

class QWidget;

namespace dcs::diagram {

void OrderTabsAsLaidOut(QWidget& window);

} // namespace dcs::diagram
