// Drawing the manager's icons.
#include "controller_tools/zalto/ui/zalto_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace dcs::zalto {

namespace {

// Paints the icons at run time on transparent 32 x 32 pixmaps, in pixel coordinates. Each icon
// function starts from canvas(), which clears the pixmap because a new one has undefined content.
// QPixmap needs the GUI application object, so it must exist before an icon is asked for.
QPixmap canvas()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    return p;
}

} // namespace

QIcon programIcon()
{
    QPixmap p = canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 40), 1.5));
    g.setBrush(QColor(90, 110, 140));
    g.drawRoundedRect(QRectF(3, 2, 26, 28), 3, 3);
    // Three slots with their tops at 6, 14 and 22, each with a lamp 2.5 below its top; the last
    // lamp is red.
    for (int i = 0; i < 3; ++i) {
        g.setBrush(QColor(200, 210, 225));
        g.drawRect(QRectF(7, 6 + i * 8, 18, 5));
        g.setPen(Qt::NoPen);
        g.setBrush(i == 2 ? QColor(220, 40, 40) : QColor(40, 200, 60));
        g.drawEllipse(QPointF(22, 8.5 + i * 8), 1.6, 1.6);
        // The lamp was drawn without an outline; the next slot needs the pen again.
        g.setPen(QPen(QColor(40, 40, 40), 1.5));
    }
    return QIcon(p);
}

QIcon startIcon()
{
    QPixmap p = canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(9, 5);
    triangle.lineTo(27, 16);
    triangle.lineTo(9, 27);
    triangle.closeSubpath();
    g.setPen(QPen(QColor(0, 90, 0), 1.5));
    g.setBrush(QColor(30, 170, 50));
    g.drawPath(triangle);
    return QIcon(p);
}

QIcon stopIcon()
{
    QPixmap p = canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(110, 0, 0), 1.5));
    g.setBrush(QColor(210, 30, 30));
    g.drawRoundedRect(QRectF(7, 7, 18, 18), 2, 2);
    return QIcon(p);
}

} // namespace dcs::zalto
