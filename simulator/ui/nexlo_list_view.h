// The common list of Nexlo's three list views: report style with full-row single selection that
// stays shown, grid lines, fixed row heights, scrolling by whole rows, rows drawn by the row
// delegate with a black one-pixel frame around the focused row; the selection offered to the
// editing model as its cursor.
#pragma once

#include "simulator/editing/list_rows.h"

#include <QTableView>

#include <optional>
#include <vector>

namespace dcs::simulator {

class NexloListView : public QTableView, public ListCursor {
public:
    explicit NexloListView(QWidget* parent = nullptr);

    std::optional<int> selectedRow() const override;
    void selectRow(int row, Scroll how) override;
    void deselectRow(int row) override;

    // The widths of the header texts in the header's font.
    std::vector<int> headerTextWidths() const;
    void applyColumnWidths(const std::vector<int>& widths);
    // The rectangle of a cell in viewport coordinates; `row` may be the slot below the last row.
    QRect cellRect(int row, int column) const;
    // The row under a point of the viewport, or nothing.
    std::optional<int> hitRow(const QPoint& viewportPos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace dcs::simulator
