// The owner drawing of the rows of Nexlo's lists: each cell filled with its row's colour (the
// darkened one when the row is selected, with the highlight text colour), its text on one line,
// centred; rows that are not drawn are left empty. The list view frames the focused row.
#pragma once

#include <QStyledItemDelegate>

namespace dcs::simulator {

class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace dcs::simulator
