// The check of a message list under bursts of lines.
#include "simulator/messages/qt/testing/message_list_bursts.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace dcs::simulator::testing {

// Drives a list through its log function and compares the rows with what each burst promises. The
// bursts run in order on the same list, so a later one's expected rows include what the earlier
// ones left.
void ExpectBurstsShownInOneUpdate(QListWidget& list, const std::function<void(const std::string&)>& log,
                                  std::initializer_list<MessageBurst> bursts)
{
    int insertions = 0;
    QObject counter; // the count ends with this function, whichever way it returns
    QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, &counter, [&insertions] { ++insertions; });
    for (const MessageBurst& b : bursts) {
        SCOPED_TRACE(b.prefix);
        const auto line = [&b](int i) { return b.prefix + std::to_string(i); };
        insertions = 0;
        // join() blocks the calling thread until the whole burst is logged.
        std::thread([&] {
            for (int i = 0; i < b.lines; ++i)
                log(line(i));
        }).join();
        const QString last = QString::fromStdString(line(b.lines - 1));
        // Ends as soon as the current row has this text, so two bursts in a row need different
        // last lines.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.currentItem() && list.currentItem()->text() == last; }, 20000))
            << "the burst's last line was not shown selected";
        EXPECT_LE(insertions, 3);
        // An ASSERT, because item() gives null past the end and the checks below dereference it.
        ASSERT_EQ(list.count(), b.rows);
        EXPECT_EQ(list.item(0)->text().toStdString(), b.first);
        EXPECT_EQ(list.currentRow(), b.rows - 1);
        EXPECT_EQ(list.selectedItems(), QList<QListWidgetItem*>{list.item(b.rows - 1)});
        const int kept = std::min(b.lines, b.rows);
        for (int i = 0; i < kept; ++i) {
            const int row = b.rows - kept + i;
            ASSERT_EQ(list.item(row)->text().toStdString(), line(b.lines - kept + i)) << "row " << row;
        }
    }
}

} // namespace dcs::simulator::testing
