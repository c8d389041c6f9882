// The common list of Nexlo's list views.
#include "simulator/ui/nexlo_list_view.h"
#include "simulator/ui/row_delegate.h"
#include "simulator/ui/row_roles.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace dcs::simulator {

// Turns a QTableView into a read-only list with one selected row and carries out the row-number
// calls of ListCursor on its selection model. The model is attached later, so the methods that
// need one check for it. Scrolling per item makes the vertical scroll bar count in rows, which
// selectRow relies on to restore a position. paintEvent adds the frame of the current row over the
// finished cells.
NexloListView::NexloListView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setItemDelegate(new RowDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

std::optional<int> NexloListView::selectedRow() const
{
    // There is no selection model until a model has been set.
    if (!selectionModel())
        return std::nullopt;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().row();
}

void NexloListView::selectRow(int row, Scroll how)
{
    // A row out of range changes neither the selection nor the scroll position.
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex index = model()->index(row, 0);
    if (how == Scroll::TopWhenHidden) {
        // Judged before the selection moves (making a row current scrolls it into view): fully
        // visible are the rows from the top row whose bottom edge lies inside the viewport.
        const int top = std::max(0, rowAt(0));
        // At least 1, since the height divides the viewport height next.
        const int h = std::max(1, rowHeight(top));
        // With a viewport of 105 and rows of 20, 5 rows fit: from top row 10, rows 10 to 14 count
        // as visible and the partly shown row 15 as hidden.
        const int fully = std::max(1, viewport()->height() / h);
        const bool hidden = row < top || row >= top + fully;
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // A hidden row goes to the top; otherwise the old top row is put back, undoing any scroll
        // that setCurrentIndex caused.
        if (hidden)
            scrollTo(index, PositionAtTop);
        else
            verticalScrollBar()->setValue(top);
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const ScrollHint hint = how == Scroll::ToTop      ? PositionAtTop
                            : how == Scroll::ToBottom ? PositionAtBottom
                                                      : EnsureVisible;
    scrollTo(index, hint);
}

void NexloListView::deselectRow(int row)
{
    // Only the selection is cleared. The current index stays, so paintEvent can still frame the
    // row while selectedRow returns nothing.
    if (model() && row >= 0 && row < model()->rowCount())
        selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

std::vector<int> NexloListView::headerTextWidths() const
{
    std::vector<int> widths;
    if (!model())
        return widths;
    const QFontMetrics metrics(horizontalHeader()->font());
    for (int c = 0; c < model()->columnCount(); ++c)
        widths.push_back(metrics.horizontalAdvance(model()->headerData(c, Qt::Horizontal).toString()));
    return widths;
}

void NexloListView::applyColumnWidths(const std::vector<int>& widths)
{
    // Entry c sets column c; columns past the end of the vector keep their width, and negative
    // widths become 0.
    for (std::size_t c = 0; c < widths.size(); ++c)
        setColumnWidth(static_cast<int>(c), std::max(widths[c], 0));
}

QRect NexloListView::cellRect(int row, int column) const
{
    const int rows = model() ? model()->rowCount() : 0;
    int top = 0;
    int height = verticalHeader()->defaultSectionSize();
    if (row < rows) {
        top = rowViewportPosition(row);
        height = rowHeight(row);
    } else if (rows > 0) {
        // Extrapolates below the last row: with 3 rows of 20 and the last at y 40, row 3 lands at
        // 40 + 20 * 1 = 60. An empty list uses top 0 and the default height.
        top = rowViewportPosition(rows - 1) + rowHeight(rows - 1) * (row - rows + 1);
    }
    return QRect(columnViewportPosition(column), top, columnWidth(column), height);
}

std::optional<int> NexloListView::hitRow(const QPoint& viewportPos) const
{
    const int row = rowAt(viewportPos.y());
    // rowAt and columnAt return -1 in the blank area below the rows or right of the columns.
    if (row < 0 || columnAt(viewportPos.x()) < 0)
        return std::nullopt;
    return row;
}

void NexloListView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    // The model decides through DrawnRole whether the current row gets a frame.
    if (!current.isValid() || !current.data(DrawnRole).toBool() || !model())
        return;
    const int columns = model()->columnCount();
    int width = 0;
    for (int c = 0; c < columns; ++c)
        width += columnWidth(c);
    const QRect frame(columnViewportPosition(0), rowViewportPosition(current.row()), width, rowHeight(current.row()));
    QPainter painter(viewport());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen reaches one pixel past the width and height, so the rectangle
    // shrinks to keep the frame inside its row.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

} // namespace dcs::simulator
