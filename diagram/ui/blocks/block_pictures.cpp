// Drawing the block dialogs' pictures.
#include "diagram/ui/blocks/block_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextDocument>

#include <cmath>

namespace dcs::diagram {

namespace {

// Draws formulas, arrows, letters and charts with a QPainter, sharing one italic font.
// FormulaPaint and ChartPaint draw nothing themselves: they return functions that own their
// content and draw it when called with a painter. The chart function maps chart coordinates to the
// picture and builds on Arrow and Letter, which work in the painter's coordinates.
QFont pictureFont(int pixelSize)
{
    QFont f("Times New Roman");
    f.setItalic(true);
    f.setPixelSize(pixelSize);
    return f;
}

} // namespace

void DrawFormula(QPainter& p, const QRectF& box, const QString& html)
{
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    // Tries 18 pixels down to 8 and stops at the first size that fits. If none does, 8 stays set
    // and the formula may reach beyond the box.
    for (int size = 18; size >= 8; --size) {
        doc.setDefaultFont(pictureFont(size));
        // The whole height too: an overline sits on the top of the text's line.
        if (doc.idealWidth() <= box.width() && doc.size().height() <= box.height())
            break;
    }
    // Fixes the width so that the extent is the formula's own: 60 wide in a box of 100 leaves 20
    // on each side.
    doc.setTextWidth(doc.idealWidth());
    const QSizeF extent = doc.size();
    p.save();
    p.translate(box.left() + (box.width() - extent.width()) / 2, box.top() + (box.height() - extent.height()) / 2);
    doc.drawContents(&p);
    p.restore();
}

CodePicture::Paint FormulaPaint(QSize size, QString html)
{
    return [size, html = std::move(html)](QPainter& p) { DrawFormula(p, QRectF(QPointF(0, 0), QSizeF(size)), html); };
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    constexpr double kHead = 6.0, kSpread = 0.45;
    // Two strokes run back from the tip, 0.45 radians to either side of the line. For an arrow
    // pointing right they end about 5.4 left of the tip and 2.6 above and below it.
    for (double side : {-kSpread, kSpread})
        p.drawLine(to, to - QPointF(kHead * std::cos(angle + side), kHead * std::sin(angle + side)));
}

void Letter(QPainter& p, QPointF centre, const QString& text, int pixelSize)
{
    const QFont font = pictureFont(pixelSize);
    const QFontMetricsF m(font);
    p.save();
    p.setFont(font);
    // drawText takes the baseline, not the centre: with ascent 12 and descent 4 the baseline lies
    // 4 below the centre, so the text spans 8 each way.
    p.drawText(QPointF(centre.x() - m.horizontalAdvance(text) / 2, centre.y() + (m.ascent() - m.descent()) / 2), text);
    p.restore();
}

CodePicture::Paint ChartPaint(QSize size, Chart chart)
{
    return [size, chart = std::move(chart)](QPainter& p) {
        // Room for the arrow names at the ends of the axes.
        constexpr double kMargin = 14.0;
        const QRectF area(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);
        const QRectF& r = chart.range;
        // Turns y over, since the painter's y grows downward: the range's top() is its lowest y
        // and lands on the area's bottom edge. The range needs a width and height other than zero,
        // as both are divisors.
        const auto at = [&](QPointF c) {
            return QPointF(area.left() + (c.x() - r.left()) / r.width() * area.width(),
                           area.bottom() - (c.y() - r.top()) / r.height() * area.height());
        };
        const QPointF origin = at({0, 0});
        Arrow(p, {area.left() - 6, origin.y()}, {area.right() + 6, origin.y()});
        Arrow(p, {origin.x(), area.bottom() + 6}, {origin.x(), area.top() - 6});
        Letter(p, {area.right() + 6, origin.y() + 10}, chart.xAxis);
        Letter(p, {origin.x() + 10, area.top() - 4}, chart.yAxis);
        for (const Chart::Line& line : chart.lines) {
            p.setPen(QPen(Qt::black, line.dotted ? 1.0 : 1.5, line.dotted ? Qt::DotLine : Qt::SolidLine));
            // Each segment ends at point i, so a line with fewer than two points draws nothing,
            // and only the last segment can carry the arrow head.
            for (std::size_t i = 1; i < line.points.size(); ++i) {
                if (line.arrow && i + 1 == line.points.size())
                    Arrow(p, at(line.points[i - 1]), at(line.points[i]));
                else
                    p.drawLine(at(line.points[i - 1]), at(line.points[i]));
            }
        }
        p.setPen(Qt::black);
        for (const Chart::Label& label : chart.labels)
            Letter(p, at(label.at), label.text, 12);
    };
}

} // namespace dcs::diagram
