// Appending a burst of lines to a message list.
#include "simulator/messages/qt/message_list_lines.h"

#include <QListWidget>

#include <algorithm>

namespace dcs::simulator {

// Makes room at the top before appending, so the list ends with at most maxRows rows.
void AppendMessageLines(QListWidget& list, const QStringList& lines, int maxRows)
{
    if (lines.isEmpty() || maxRows <= 0)
        return;
    // The cap also keeps the removal below from asking for more rows than the list has.
    const int added = static_cast<int>(std::min<qsizetype>(lines.size(), maxRows));
    // 498 rows, 5 new lines and a limit of 500 remove 3 rows.
    if (const int gone = list.count() + added - maxRows; gone > 0)
        list.model()->removeRows(0, gone);
    list.addItems(added == lines.size() ? lines : lines.mid(lines.size() - added));
    list.setCurrentRow(list.count() - 1);
}

} // namespace dcs::simulator
