// The record tree's icons, drawn here: a card with a coloured band per record kind; the selected
// form shows the card opened with a pencil mark.
#include "history/editor/ui/tree_icons.h"

#include <QPainter>
#include <QPixmap>

namespace dcs::history {

namespace {

QColor kindColour(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Normal: return {0, 128, 0};
    case RecordKind::Hour: return {0, 0, 192};
    case RecordKind::Day: return {128, 0, 128};
    case RecordKind::RecallGroups: return {192, 96, 0};
    case RecordKind::Soe: return {192, 0, 0};
    case RecordKind::RecallItems: return {0, 128, 128};
    }
    return Qt::black;
}

} // namespace

QIcon TreeIcon(RecordKind kind, bool selected)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor colour = kindColour(kind);
    p.setPen(Qt::black);
    p.setBrush(selected ? QColor(255, 255, 200) : Qt::white);
    p.drawRect(2, 1, 12, 15);
    p.fillRect(3, 2, 11, 4, colour);
    p.setPen(colour);
    for (int y = 8; y <= 13; y += 2)
        p.drawLine(4, y, 12, y);
    if (selected) {
        // a pencil across the card's corner
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 200, 0));
        const QPoint pencil[] = {{10, 16}, {16, 10}, {17, 11}, {11, 17}};
        p.drawPolygon(pencil, 4);
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace dcs::history
