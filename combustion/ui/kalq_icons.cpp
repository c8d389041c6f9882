// Drawing Kalq's pictures.
#include "combustion/ui/kalq_icons.h"

#include "combustion/core/kalq_texts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace dcs::combustion {

namespace {

// An icon drawn on a 32 x 32 grid at each of the sizes.
QIcon drawn(std::initializer_list<int> sizes, const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (const int size : sizes) {
        QPixmap pm(size, size);
        // A new pixmap's content is undefined until filled; transparent keeps the corners around
        // the shapes clear.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Lets the drawing code use the 32 x 32 grid throughout: at size 24 the factor is 0.75, so
        // a 26 wide shape comes out 19.5 pixels wide.
        p.scale(size / 32.0, size / 32.0);
        draw(p);
        // The painter has to let go of the pixmap before the icon takes it.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// Fills the same drop shape twice, the outer first so that the inner stays visible on top. The
// painter is left without a pen and with the inner brush, so callers set their own afterwards.
void flame(QPainter& p, const QRectF& r, const QColor& outer, const QColor& inner)
{
    auto shape = [](const QRectF& b) {
        QPainterPath path(QPointF(b.center().x(), b.top()));
        // From the tip down the right side to the bottom centre; the second curve mirrors it back
        // up the left and closes the shape.
        path.cubicTo(QPointF(b.right(), b.top() + b.height() * 0.45), QPointF(b.right(), b.bottom()),
                     QPointF(b.center().x(), b.bottom()));
        path.cubicTo(QPointF(b.left(), b.bottom()), QPointF(b.left(), b.top() + b.height() * 0.45),
                     QPointF(b.center().x(), b.top()));
        return path;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(outer);
    p.drawPath(shape(r));
    p.setBrush(inner);
    // Inset by 28 % on both sides and 40 % from the top, with the bottom shared: a 16 x 21 flame
    // gets an inner one of 7.04 x 12.6.
    p.drawPath(shape(r.adjusted(r.width() * 0.28, r.height() * 0.4, -r.width() * 0.28, 0)));
}

} // namespace

QIcon ProgramIcon()
{
    return drawn({16, 32, 64}, [](QPainter& p) {
        p.setPen(QPen(QColor(20, 50, 90), 1.5));
        p.setBrush(QColor(40, 80, 140));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        flame(p, QRectF(8, 4, 16, 21), QColor(240, 120, 20), QColor(255, 220, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 205, 215));
        // Starts at y 25, exactly where the flame ends (4 + 21).
        p.drawRect(QRectF(5, 25, 22, 3));
    });
}

QIcon ExitIcon()
{
    return drawn({16, 32}, [](QPainter& p) {
        p.setPen(QPen(QColor(120, 20, 20), 1.5));
        p.setBrush(QColor(210, 40, 40));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // From 120° over 300° the arc ends at 60°, leaving a gap at the top for the upright
        // stroke.
        p.drawArc(QRectF(9, 9, 14, 14), 120 * 16, 300 * 16);
        p.drawLine(QPointF(16, 6.5), QPointF(16, 15));
    });
}

QIcon CommandIcon(int id)
{
    // The green and grey are those of the bars and table margins on the pages.
    const QColor green(20, 150, 80), grey(120, 150, 150), ink(30, 40, 60);
    switch (id) {
    case cmd::kChartPage:
        return drawn({24}, [=](QPainter& p) {
            p.setPen(QPen(ink, 1.5));
            p.drawLine(QPointF(4, 3), QPointF(4, 28));
            p.drawLine(QPointF(4, 28), QPointF(29, 28));
            p.setPen(Qt::NoPen);
            p.setBrush(green);
            // The three bars differ in height but all end at y 27 (14 + 13, 7 + 20, 18 + 9), just
            // above the axis at 28.
            p.drawRect(QRectF(8, 14, 5, 13));
            p.drawRect(QRectF(15, 7, 5, 20));
            p.drawRect(QRectF(22, 18, 5, 9));
        });
    case cmd::kParameterPage:
        return drawn({24}, [=](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 5, 26, 22));
            p.setBrush(grey);
            p.drawRect(QRectF(3, 5, 26, 6));
            p.drawRect(QRectF(3, 5, 8, 22));
            p.setPen(QPen(ink, 1.2));
            // Without a brush the frame is only an outline; a filled one would cover the grey
            // header and left column.
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(3, 5, 26, 22));
            for (double y : {11.0, 16.5, 22.0})
                p.drawLine(QPointF(3, y), QPointF(29, y));
            for (double x : {11.0, 17.0, 23.0})
                p.drawLine(QPointF(x, 5), QPointF(x, 27));
        });
    case cmd::kPrint:
        return drawn({24}, [=](QPainter& p) {
            p.setPen(QPen(ink, 1.3));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 3, 14, 10));
            p.setBrush(QColor(190, 195, 205));
            p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
            // The lower sheet comes after the body so that it covers the body's edge and seems to
            // come out of it.
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 19, 14, 10));
            p.drawLine(QPointF(12, 23), QPointF(20, 23));
            p.drawLine(QPointF(12, 26), QPointF(20, 26));
        });
    case cmd::kAbout:
        return drawn({24}, [=](QPainter& p) {
            p.setPen(QPen(QColor(20, 60, 140), 1.3));
            p.setBrush(QColor(60, 120, 210));
            p.drawEllipse(QRectF(3, 3, 26, 26));
            QFont f = p.font();
            f.setBold(true);
            // A pixel size is scaled with the painter like the shapes, so 20 on the grid is 15 at
            // size 24.
            f.setPixelSize(20);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, "?");
        });
    default:
        // An unknown id gives a null icon, which a caller can tell with isNull().
        return {};
    }
}

} // namespace dcs::combustion
