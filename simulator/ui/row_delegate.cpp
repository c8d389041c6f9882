// The owner drawing of the rows of Nexlo's lists.
#include "simulator/ui/row_delegate.h"
#include "simulator/ui/row_roles.h"

#include <QPainter>

namespace dcs::simulator {

// Draws a cell entirely from the model's roles and the option, without calling the base class, so
// no standard selection or focus look is added. A cell whose DrawnRole is false or missing is left
// untouched.
void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.data(DrawnRole).toBool())
        return;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->fillRect(option.rect, index.data(selected ? SelectedFillRole : FillRole).value<QColor>());
    painter->setPen(option.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    // Keeps text wider than the cell out of its neighbours.
    painter->setClipRect(option.rect);
    painter->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace dcs::simulator
