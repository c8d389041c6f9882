// The status bar of a frame built the standard way: the message pane, which shows the idle text
// whenever no other message stands, and the key indicators CAP, NUM and SCRL as sunken panes
// (object names "indicatorCAP" ...), left blank: the lock states are not known here.
#pragma once

#include <QString>

class QStatusBar;

namespace dcs::ui {

void buildStandardStatusBar(QStatusBar& bar, const QString& idleText);

} // namespace dcs::ui
