// Appending a burst of lines to a communication message list in one step, as the simulator links'
// message dialogs show the lines that came since they last looked.
#pragma once

#include <QStringList>

class QListWidget;

namespace dcs::simulator {

// The rows over `maxRows` leave from the top in one removal, the new lines (the last `maxRows` of
// them) come at the end in one insertion, and the last row is selected: the list lays its rows out
// once for the burst, not once for each line.
void AppendMessageLines(QListWidget& list, const QStringList& lines, int maxRows);

} // namespace dcs::simulator
