// Drawing the tool box's button pictures.
#include "graphic_editor/ui/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace dcs::graphics {

namespace {

// Colours shared by the pictures. A QColor may be built before the QApplication exists, which a
// QPixmap may not, so only the colours are constants here.
const QColor kInk(20, 30, 60);
const QColor kBlue(30, 100, 200);
const QColor kFill(120, 180, 240);
const QColor kRed(200, 40, 40);
const QColor kGreen(30, 150, 80);

// Gives every picture the same start: 24 x 24, transparent, smoothed, a thin ink pen and no brush.
// The callback runs at once and on a painter of its own, so a picture sets only what differs and
// its pen, brush or font cannot leak into the next one.
QIcon Drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pm(24, 24);
    // A new pixmap holds undefined pixels; the transparent fill also lets the button's own
    // background show through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.3));
    p.setBrush(Qt::NoBrush);
    draw(p);
    // The painter must let go of the pixmap before the icon takes it; copying a pixmap still being
    // painted costs a deep copy.
    p.end();
    return QIcon(pm);
}

// Leaves its font and pen set on the painter, so a picture that also draws lines calls it last or
// sets its pen again afterwards. The size is in pixels, not points, so the text fills the same
// part of the picture whatever the screen's resolution.
void Label(QPainter& p, const QRectF& r, const QString& text, int pixels, const QColor& colour = kInk)
{
    QFont f = p.font();
    f.setPixelSize(pixels);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// Ten corners 36 degrees apart, outer and inner by turns, in drawing order; drawPolygon closes the
// outline from the last back to the first.
QPolygonF Star()
{
    QPolygonF s;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is straight up because y grows downward. Corner 0 lies at
        // (12, 3) with radius 9.5, corner 1 at about (14.4, 9.3) with radius 4.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? 4.0 : 9.5;
        s << QPointF(12 + r * std::cos(a), 12.5 + r * std::sin(a));
    }
    return s;
}

// A shaft with two barbs at its `to` end, drawn with whatever pen is set. The barbs are 4 long and
// lean 0.5 radian to either side of the shaft, so the head keeps its size however long the arrow
// is.
void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    // For an arrow from (12, 12) to (20, 12) the angle is 0, and the barbs run back to about
    // (16.5, 13.9) and (16.5, 10.1).
    p.drawLine(to, to - QPointF(4 * std::cos(a - 0.5), 4 * std::sin(a - 0.5)));
    p.drawLine(to, to - QPointF(4 * std::cos(a + 0.5), 4 * std::sin(a + 0.5)));
}

// Small boxes lined up against an edge: 0 left, 1 right, 2 top, 3 bottom; 4 and 5 centred
// horizontally and vertically.
void Aligned(QPainter& p, int edge)
{
    p.setBrush(kFill);
    // Edges 0, 1 and 4 have an upright guide line with the boxes one above the other; the rest
    // have a level line with the boxes side by side.
    const bool vertical = edge == 0 || edge == 1 || edge == 4;
    if (vertical) {
        const double x = edge == 0 ? 4 : edge == 1 ? 20 : 12;
        p.drawLine(QPointF(x, 2), QPointF(x, 22));
        const double w1 = 12, w2 = 7;
        // Places a box of width w against the guide. At the right edge, x = 20, the boxes start at
        // 8 and 13 and both end at 20; centred on 12 they start at 6 and 8.5.
        auto left = [&](double w) { return edge == 0 ? x : edge == 1 ? x - w : x - w / 2; };
        p.drawRect(QRectF(left(w1), 5, w1, 5));
        p.drawRect(QRectF(left(w2), 14, w2, 5));
    } else {
        const double y = edge == 2 ? 4 : edge == 3 ? 20 : 12;
        p.drawLine(QPointF(2, y), QPointF(22, y));
        const double h1 = 12, h2 = 7;
        // The same rule turned by a quarter: at the bottom, y = 20, the boxes 12 and 7 high start
        // at 8 and 13 and stand on the line.
        auto top = [&](double h) { return edge == 2 ? y : edge == 3 ? y - h : y - h / 2; };
        p.drawRect(QRectF(5, top(h1), 5, h1));
        p.drawRect(QRectF(14, top(h2), 5, h2));
    }
}

} // namespace

// Picks the picture by command id and draws it anew at each call; nothing is cached. An id without
// a case gets a blank picture, not a null icon. A new case needs only its drawing, since Drawn
// supplies the canvas and the default pen.
QIcon ToolIcon(int id)
{
    switch (id) {
    case 32785: // select
        return Drawn([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF{QPointF(6, 3), QPointF(6, 19), QPointF(10, 15), QPointF(13, 21), QPointF(15, 20),
                                    QPointF(12, 14), QPointF(17, 14)});
        });
    case 32786: return Drawn([](QPainter& p) { p.setPen(QPen(kInk, 2)); p.drawLine(4, 20, 20, 4); });
    // Straight edges mostly lie on half coordinates here: 3.5 is the middle of pixel column 3, so
    // a thin smoothed line stays sharp instead of spreading evenly over two columns.
    case 32787: return Drawn([](QPainter& p) { p.setBrush(kFill); p.drawRect(QRectF(3.5, 6.5, 17, 12)); });
    case 32789: return Drawn([](QPainter& p) { p.setBrush(kFill); p.drawRoundedRect(QRectF(3.5, 6.5, 17, 12), 4, 4); });
    case 32791: return Drawn([](QPainter& p) { p.setBrush(kFill); p.drawEllipse(QRectF(3.5, 5.5, 17, 13)); });
    case 32795: return Drawn([](QPainter& p) { p.setBrush(kFill); p.drawPolygon(Star()); });
    case 32797:
        return Drawn([](QPainter& p) {
            p.setPen(QPen(kInk, 1.6));
            // An open line: unlike drawPolygon, drawPolyline neither joins the ends nor fills.
            p.drawPolyline(QPolygonF{QPointF(3, 19), QPointF(8, 6), QPointF(14, 17), QPointF(21, 5)});
        });
    case 32799: return Drawn([](QPainter& p) { Label(p, QRectF(0, 0, 24, 24), "A", 18); });
    case 32800: // clock
        return Drawn([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(3, 3, 18, 18));
            // Both hands start at the centre of the face, (12, 12); the long one points to twelve
            // and the short one to about four.
            p.drawLine(QPointF(12, 12), QPointF(12, 6));
            p.drawLine(QPointF(12, 12), QPointF(16, 14));
        });
    case 32801: return Drawn([](QPainter& p) { Label(p, QRectF(0, 0, 24, 24), "1.2", 10, kBlue); });
    case 32869: // switch
        return Drawn([](QPainter& p) {
            p.drawLine(QPointF(2, 16), QPointF(8, 16));
            // The lever turns on the left contact and ends above the right one, so the switch is
            // shown open.
            p.drawLine(QPointF(8, 16), QPointF(17, 9));
            p.drawLine(QPointF(16, 16), QPointF(22, 16));
            // The brush turns the two contacts, drawn last over the line ends, into solid dots.
            p.setBrush(kInk);
            p.drawEllipse(QPointF(8, 16), 1.5, 1.5);
            p.drawEllipse(QPointF(16, 16), 1.5, 1.5);
        });
    case 32802: // bar
        return Drawn([](QPainter& p) {
            p.drawRect(QRectF(8.5, 2.5, 7, 19));
            // fillRect uses neither pen nor brush, so the level has no outline. It lies half a
            // pixel inside the frame's edges and starts at y = 10, leaving the upper part empty.
            p.fillRect(QRectF(9, 10, 6, 11), kGreen);
        });
    case 32870: // pointer
        return Drawn([](QPainter& p) {
            // drawArc takes sixteenths of a degree, counted anticlockwise from three o'clock, so
            // this is the upper half of a circle around (12, 14). The pointer starts at that
            // centre and, about 8.6 long, stays within the radius of 9.
            p.drawArc(QRectF(3, 5, 18, 18), 0, 180 * 16);
            p.setPen(QPen(kRed, 1.6));
            p.drawLine(QPointF(12, 14), QPointF(17, 7));
        });
    case 32803: // trend curve
        return Drawn([](QPainter& p) {
            p.drawRect(QRectF(2.5, 3.5, 19, 17));
            p.setPen(QPen(kRed, 1.3));
            p.drawPolyline(QPolygonF{QPointF(4, 16), QPointF(9, 9), QPointF(13, 13), QPointF(20, 6)});
        });
    case 32805: // XY curve
        return Drawn([](QPainter& p) {
            p.drawLine(QPointF(4, 3), QPointF(4, 20));
            p.drawLine(QPointF(4, 20), QPointF(21, 20));
            p.setPen(QPen(kBlue, 1.4));
            QPainterPath c(QPointF(5, 18));
            // The first control point pulls the curve up and the second pulls it down, which gives
            // the S shape between (5, 18) and (20, 5). With no brush set the path is only stroked,
            // not filled.
            c.cubicTo(QPointF(10, 4), QPointF(15, 20), QPointF(20, 5));
            p.drawPath(c);
        });
    case 32806: // button
        return Drawn([](QPainter& p) {
            p.setBrush(QColor(225, 225, 225));
            p.drawRoundedRect(QRectF(2.5, 7.5, 19, 10), 2, 2);
            // Last, because Label changes the pen that the button's outline needs.
            Label(p, QRectF(2, 7, 20, 11), "OK", 8);
        });
    case 32868: // hot spot
        return Drawn([](QPainter& p) {
            p.setPen(QPen(kRed, 1.2, Qt::DashLine));
            p.drawRect(QRectF(3.5, 5.5, 17, 13));
            // A new pen is solid by default, so the cross is not dashed like the frame.
            p.setPen(QPen(kRed, 1.6));
            p.drawLine(QPointF(12, 9), QPointF(12, 15));
            p.drawLine(QPointF(9, 12), QPointF(15, 12));
        });
    case 32898: // pop-up window
        return Drawn([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 4.5, 17, 15));
            // Drawn after the white window and just inside its frame, so the title strip covers
            // the white but not the side lines.
            p.fillRect(QRectF(4, 5, 16, 3.5), kBlue);
        });
    case 32807: // alarm window
        return Drawn([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5, 4.5, 19, 15));
            p.setPen(QPen(kRed, 1.5));
            // Three text lines, at y = 8, 12 and 16.
            for (int y = 8; y <= 16; y += 4)
                p.drawLine(QPointF(5, y), QPointF(19, y));
        });
    case 32880: // bitmap
        return Drawn([](QPainter& p) {
            p.setBrush(QColor(200, 230, 255));
            p.drawRect(QRectF(2.5, 4.5, 19, 15));
            // The frame is already drawn with the ink pen; from here on the hills and the sun are
            // to have no outline.
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawPolygon(QPolygonF{QPointF(3, 19), QPointF(10, 10), QPointF(15, 15), QPointF(18, 12), QPointF(21, 19)});
            p.setBrush(QColor(250, 200, 40));
            p.drawEllipse(QPointF(17, 8), 2, 2);
        });
    case 32793: // 3D shape
        return Drawn([](QPainter& p) {
            // The gradient runs straight down in the picture's coordinates, from y = 6 to 18, to
            // match the box below. Its lightest stop, 0.45, falls at y = 11.4, so the box looks
            // like a round tube; moving the box means moving these points too.
            QLinearGradient g(0, 6, 0, 18);
            g.setColorAt(0, QColor(40, 80, 160));
            g.setColorAt(0.45, QColor(220, 235, 255));
            g.setColorAt(1, QColor(40, 80, 160));
            p.setBrush(g);
            p.drawRect(QRectF(2.5, 6.5, 19, 11));
        });
    case 32908: // seven-segment display
        return Drawn([](QPainter& p) {
            p.fillRect(QRectF(3, 3, 18, 18), Qt::black);
            p.setPen(QPen(QColor(255, 60, 40), 2));
            // Only the lit segments are drawn: top, upper right, middle, lower left and bottom,
            // which read as a 2.
            p.drawLine(QPointF(8, 5), QPointF(16, 5));
            p.drawLine(QPointF(16, 6), QPointF(16, 11));
            p.drawLine(QPointF(8, 12), QPointF(16, 12));
            p.drawLine(QPointF(8, 13), QPointF(8, 18));
            p.drawLine(QPointF(8, 19), QPointF(16, 19));
        });
    case 32840: // picture properties
        return Drawn([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 3.5, 17, 17));
            for (int y = 8; y <= 16; y += 4)
                p.drawLine(QPointF(6, y), QPointF(18, y));
        });
    case 57635: // cut
        return Drawn([](QPainter& p) {
            // The blades cross at about y = 11.6, so the one from the upper left ends by the right
            // handle and the other by the left.
            p.drawLine(QPointF(7, 3), QPointF(14, 15));
            p.drawLine(QPointF(17, 3), QPointF(10, 15));
            p.drawEllipse(QPointF(8, 18), 3, 3);
            p.drawEllipse(QPointF(16, 18), 3, 3);
        });
    case 57634: // copy
        return Drawn([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 3.5, 11, 13));
            // The second sheet comes after the first, and its white fill hides the first sheet's
            // corner.
            p.drawRect(QRectF(9.5, 7.5, 11, 13));
        });
    case 57637: // paste
        return Drawn([](QPainter& p) {
            p.setBrush(QColor(200, 160, 90));
            p.drawRect(QRectF(3.5, 4.5, 13, 16));
            // The white sheet is drawn over the board, so it must follow it.
            p.setBrush(Qt::white);
            p.drawRect(QRectF(10.5, 9.5, 10, 12));
        });
    case 57600: // new
        return Drawn([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF{QPointF(5, 2.5), QPointF(14, 2.5), QPointF(19, 7.5), QPointF(19, 21.5), QPointF(5, 21.5)});
            // The fold joins the two ends of the cut corner, (14, 2.5) and (19, 7.5), through (14,
            // 7.5).
            p.drawPolyline(QPolygonF{QPointF(14, 2.5), QPointF(14, 7.5), QPointF(19, 7.5)});
        });
    case 57601: // open
        return Drawn([](QPainter& p) {
            p.setBrush(QColor(240, 200, 90));
            p.drawPolygon(QPolygonF{QPointF(2.5, 6.5), QPointF(9, 6.5), QPointF(11, 8.5), QPointF(20, 8.5), QPointF(20, 19.5),
                                    QPointF(2.5, 19.5)});
        });
    case 57603: // save
        return Drawn([](QPainter& p) {
            p.setBrush(kBlue);
            p.drawRect(QRectF(3.5, 3.5, 17, 17));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7, 3.5, 10, 6));
            p.setBrush(QColor(220, 220, 220));
            p.drawRect(QRectF(7, 13, 10, 7.5));
        });
    case 32826: // grid
        return Drawn([](QPainter& p) {
            // The round cap gives drawPoint a round dot as wide as the pen. The loops below set 5
            // by 5 of them, at 4, 8, 12, 16 and 20.
            p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
            for (int x = 4; x <= 20; x += 4)
                for (int y = 4; y <= 20; y += 4)
                    p.drawPoint(QPointF(x, y));
        });
    case 57643: // undo
        return Drawn([](QPainter& p) {
            // Starts at the bottom, -90 degrees, and goes 180 degrees anticlockwise, so it is the
            // right half of the ellipse. The arrow carries on from its lower end, (12, 18), to the
            // left.
            p.drawArc(QRectF(5, 6, 14, 12), -90 * 16, 180 * 16);
            Arrow(p, QPointF(12, 18), QPointF(4, 18));
        });
    case 57644: // redo
        return Drawn([](QPainter& p) {
            // From the top anticlockwise, thus the left half; it ends at (12, 18), where the arrow
            // leaves to the right.
            p.drawArc(QRectF(5, 6, 14, 12), 90 * 16, 180 * 16);
            Arrow(p, QPointF(12, 18), QPointF(20, 18));
        });
    case 32904: // mirror left-right
        return Drawn([](QPainter& p) {
            p.setPen(QPen(kInk, 1, Qt::DashLine));
            p.drawLine(QPointF(12, 2), QPointF(12, 22));
            // Back to a solid pen, or the triangles would be dashed like the axis.
            p.setPen(QPen(kInk, 1.3));
            p.setBrush(kFill);
            p.drawPolygon(QPolygonF{QPointF(10, 5), QPointF(10, 19), QPointF(3, 19)});
            p.setBrush(Qt::white);
            // The filled triangle mirrored in the axis x = 12: each x becomes 24 - x, so 10 turns
            // into 14 and 3 into 21.
            p.drawPolygon(QPolygonF{QPointF(14, 5), QPointF(14, 19), QPointF(21, 19)});
        });
    case 32902: // mirror top-bottom
        return Drawn([](QPainter& p) {
            p.setPen(QPen(kInk, 1, Qt::DashLine));
            p.drawLine(QPointF(2, 12), QPointF(22, 12));
            p.setPen(QPen(kInk, 1.3));
            p.setBrush(kFill);
            p.drawPolygon(QPolygonF{QPointF(5, 10), QPointF(19, 10), QPointF(19, 3)});
            p.setBrush(Qt::white);
            // Mirrored in y = 12 in the same way: 10 turns into 14 and 3 into 21.
            p.drawPolygon(QPolygonF{QPointF(5, 14), QPointF(19, 14), QPointF(19, 21)});
        });
    case 32781: // rotate
        return Drawn([](QPainter& p) {
            // Runs from 30 to 330 degrees and leaves a gap of 60 degrees on the right; the arrow
            // stands at the gap's upper end, near (19, 8).
            p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
            Arrow(p, QPointF(19, 10), QPointF(19, 4));
        });
    case 32771: // select all
        return Drawn([](QPainter& p) {
            p.setPen(QPen(kInk, 1, Qt::DashLine));
            p.drawRect(QRectF(2.5, 2.5, 19, 19));
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(kFill);
            p.drawRect(QRectF(5.5, 6.5, 6, 5));
            p.drawEllipse(QRectF(12.5, 12.5, 7, 6));
        });
    case 32775: return Drawn([](QPainter& p) { Aligned(p, 0); });
    case 32829: return Drawn([](QPainter& p) { Aligned(p, 1); });
    case 32777: return Drawn([](QPainter& p) { Aligned(p, 2); });
    case 32778: return Drawn([](QPainter& p) { Aligned(p, 3); });
    // The second argument is the edge as Aligned counts it, and it does not follow the order of
    // the ids: 32780 takes 4 and 32779 takes 5.
    case 32780: return Drawn([](QPainter& p) { Aligned(p, 4); });
    case 32779: return Drawn([](QPainter& p) { Aligned(p, 5); });
    case 32889: // same width
        return Drawn([](QPainter& p) {
            p.setBrush(kFill);
            p.drawRect(QRectF(5.5, 3.5, 13, 6));
            p.drawRect(QRectF(5.5, 14.5, 13, 6));
            // Two arrows from one middle point make a double-headed one, lying in the gap between
            // the boxes.
            Arrow(p, QPointF(12, 12), QPointF(20, 12));
            Arrow(p, QPointF(12, 12), QPointF(4, 12));
        });
    case 32890: // same height
        return Drawn([](QPainter& p) {
            p.setBrush(kFill);
            p.drawRect(QRectF(3.5, 5.5, 6, 13));
            p.drawRect(QRectF(14.5, 5.5, 6, 13));
            // The double arrow again, upright between the two boxes.
            Arrow(p, QPointF(12, 12), QPointF(12, 3));
            Arrow(p, QPointF(12, 12), QPointF(12, 21));
        });
    case 32891: // same size
        return Drawn([](QPainter& p) {
            p.setBrush(kFill);
            p.drawRect(QRectF(3.5, 3.5, 8, 8));
            p.drawRect(QRectF(12.5, 12.5, 8, 8));
        });
    case 32832: // equal horizontal spacing
        return Drawn([](QPainter& p) {
            p.setBrush(kFill);
            // x takes 3, 10 and 17: boxes 4 wide at a step of 7, so the gaps are equal, 3 each.
            for (int x = 3; x <= 17; x += 7)
                p.drawRect(QRectF(x + 0.5, 8.5, 4, 8));
        });
    case 32833: // equal vertical spacing
        return Drawn([](QPainter& p) {
            p.setBrush(kFill);
            // The same step downwards: boxes 4 high with gaps of 3.
            for (int y = 3; y <= 17; y += 7)
                p.drawRect(QRectF(8.5, y + 0.5, 8, 4));
        });
    case 32849: // to the front
        return Drawn([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 3.5, 11, 11));
            // Drawing order is the meaning here: the blue square comes last and covers the white
            // one where they overlap, from 9.5 to 14.5 both ways.
            p.setBrush(kBlue);
            p.drawRect(QRectF(9.5, 9.5, 11, 11));
        });
    case 32850: // to the back
        return Drawn([](QPainter& p) {
            // The same two squares in the opposite order, so the blue one ends up underneath.
            p.setBrush(kBlue);
            p.drawRect(QRectF(9.5, 9.5, 11, 11));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 3.5, 11, 11));
        });
    case 32852: // group
        return Drawn([](QPainter& p) {
            p.setBrush(kFill);
            p.drawRect(QRectF(4.5, 5.5, 7, 6));
            p.drawEllipse(QRectF(11.5, 11.5, 8, 7));
            // Without this the frame's rectangle would be filled and would hide the two shapes.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kInk, 1, Qt::DotLine));
            p.drawRect(QRectF(2.5, 3.5, 19, 17));
        });
    case 32853: // ungroup
        return Drawn([](QPainter& p) {
            p.setBrush(kFill);
            p.drawRect(QRectF(2.5, 3.5, 7, 6));
            p.drawEllipse(QRectF(13.5, 13.5, 8, 7));
            // The arrows start near the middle and point away from each other, to the lower left
            // and the upper right.
            Arrow(p, QPointF(10, 10), QPointF(6, 14));
            Arrow(p, QPointF(13, 10), QPointF(17, 6));
        });
    case 32864: // full screen
        return Drawn([](QPainter& p) {
            p.drawRect(QRectF(2.5, 4.5, 19, 15));
            // Both arrows start at the centre and point at opposite corners of the screen.
            Arrow(p, QPointF(12, 12), QPointF(5, 7));
            Arrow(p, QPointF(12, 12), QPointF(19, 17));
        });
    case 32855: // picture library
        return Drawn([](QPainter& p) {
            p.setBrush(QColor(240, 200, 90));
            p.drawRect(QRectF(2.5, 8.5, 19, 12));
            // The two shapes come after the box and reach below its upper edge at 8.5, so they
            // seem to stick out of it.
            p.setBrush(kFill);
            p.drawRect(QRectF(6.5, 3.5, 6, 6));
            p.drawEllipse(QRectF(12.5, 2.5, 7, 7));
        });
    case 32774: // cursor position
        return Drawn([](QPainter& p) {
            p.drawLine(QPointF(12, 2), QPointF(12, 22));
            p.drawLine(QPointF(2, 12), QPointF(22, 12));
            // In the lower right quarter of the cross, and last because Label changes the pen.
            Label(p, QRectF(13, 13, 11, 10), "xy", 7, kBlue);
        });
    case 32773: // palette
        return Drawn([](QPainter& p) {
            const QColor colours[] = {kRed, kGreen, kBlue, QColor(250, 200, 40), QColor(150, 60, 180), Qt::black};
            // Two rows of three: k = 4 is column 1, row 1, at (9.2, 12). The limit 6 must match
            // the number of colours above.
            for (int k = 0; k < 6; ++k) {
                const int column = k % 3, row = k / 3;
                p.fillRect(QRectF(3 + column * 6.2, 5 + row * 7, 5.5, 6), colours[k]);
            }
        });
    // An empty drawing still yields a 24 x 24 transparent icon.
    default: return Drawn([](QPainter&) {});
    }
}

} // namespace dcs::graphics
