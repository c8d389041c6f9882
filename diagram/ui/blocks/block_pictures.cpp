// Drawing the block dialogs' pictures.
#include "diagram/ui/blocks/block_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextDocument>

#include <cmath>

namespace dcs::diagram {

namespace {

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
    for (int size = 18; size >= 8; --size) {
        doc.setDefaultFont(pictureFont(size));
        if (doc.idealWidth() <= box.width())
            break;
    }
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
    for (double side : {-kSpread, kSpread})
        p.drawLine(to, to - QPointF(kHead * std::cos(angle + side), kHead * std::sin(angle + side)));
}

void Letter(QPainter& p, QPointF centre, const QString& text, int pixelSize)
{
    const QFont font = pictureFont(pixelSize);
    const QFontMetricsF m(font);
    p.save();
    p.setFont(font);
    p.drawText(QPointF(centre.x() - m.horizontalAdvance(text) / 2, centre.y() + (m.ascent() - m.descent()) / 2), text);
    p.restore();
}

} // namespace dcs::diagram
