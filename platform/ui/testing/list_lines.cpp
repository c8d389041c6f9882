// Checks of the lines of list widgets.
#include "platform/ui/testing/list_lines.h"

#include <QListView>
#include <QScrollBar>

namespace dcs::ui::testing {

::testing::AssertionResult lineReadableWhole(QListView& list, int row)
{
    const QModelIndex index = list.model()->index(row, 0);
    if (!index.isValid())
        return ::testing::AssertionFailure() << "there is no line " << row;
    // The view puts off its layout, so it is forced here; otherwise the rectangles below could be
    // those of an earlier state.
    list.doItemsLayout();
    const int textWidth = list.sizeHintForIndex(index).width();
    if (const int shown = list.visualRect(index).width(); shown < textWidth)
        return ::testing::AssertionFailure() << "line " << row << " is cut: " << shown << " of its " << textWidth << " px are shown";
    // Scrolling right moves the item left. With a text of 300 px in a view of 200, a range of 100
    // puts left at -100 and the end at 200, which passes; a range of 80 ends at 220 and fails.
    list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
    if (const int end = list.visualRect(index).left() + textWidth; end > list.viewport()->width())
        return ::testing::AssertionFailure() << "the end of line " << row << " cannot be scrolled into view: it ends at " << end
                                             << " px, the list shows " << list.viewport()->width();
    return ::testing::AssertionSuccess();
}

} // namespace dcs::ui::testing
