// The pictures and the drawing of item lists.
#include "diagnosis/ui/probex_pictures.h"

#include "platform/draw/qt/painter_context.h"

#include <map>

namespace dcs::diagnosis {

namespace {

// A process unit: a cabinet of the body colour with a dark front panel and two lamps.
QImage unitImage(const QColor& body)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(body);
    // With a one pixel pen drawRect reaches one pixel further than its width and height: the
    // outline runs from x 6 to 33 and from y 2 to 37. The fillRect calls cover exactly the size
    // given.
    p.drawRect(6, 2, 27, 35);
    // The factor 160 divides the brightness by 1.6, so the panel keeps the hue of the state: green
    // 128 becomes about 80.
    p.fillRect(10, 6, 20, 8, body.darker(160));
    p.fillRect(10, 18, 20, 3, QColor(64, 64, 64));
    p.fillRect(10, 24, 20, 3, QColor(64, 64, 64));
    p.fillRect(11, 31, 4, 3, QColor(255, 255, 0));
    p.fillRect(17, 31, 4, 3, QColor(0, 255, 0));
    return image;
}

// An operator or engineer station: a monitor on a desk unit.
QImage computerImage()
{
    QImage image(41, 40, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(QColor(224, 224, 224));
    p.drawRect(5, 2, 30, 24);
    p.fillRect(8, 5, 25, 19, QColor(0, 128, 128));
    // The stand fills rows 27 to 29, between the monitor's lower edge at 26 and the desk unit's
    // upper edge at 30.
    p.fillRect(17, 27, 7, 3, QColor(128, 128, 128));
    p.drawRect(2, 30, 37, 8);
    p.fillRect(28, 33, 8, 2, QColor(0, 128, 0));
    return image;
}

// An I/O card: a green board with chips and a connector strip.
QImage cardImage()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 96, 0));
    p.drawRect(8, 2, 23, 35);
    // Chips 6 high at a step of 9 leave gaps of 3 rows; the last ends at row 29, above the
    // connector strip at 33.
    for (int y : {6, 15, 24})
        p.fillRect(13, y, 13, 6, QColor(32, 32, 32));
    p.fillRect(10, 33, 19, 3, QColor(255, 215, 0));
    return image;
}

} // namespace

// The pictures are drawn once, at the first call, and kept until the program ends, so the
// reference stays valid. A Picture value without an entry makes at() throw std::out_of_range: a
// new value needs its line in the map.
const QImage& PictureImage(Picture picture)
{
    static const std::map<Picture, QImage> images = {
        {Picture::Computer, computerImage()},          {Picture::Grey, unitImage(QColor(160, 160, 160))},
        {Picture::Card, cardImage()},                  {Picture::Green, unitImage(QColor(0, 128, 0))},
        {Picture::Blue, unitImage(QColor(0, 0, 255))}, {Picture::Olive, unitImage(QColor(128, 128, 0))},
        {Picture::Red, unitImage(QColor(255, 0, 0))},
    };
    return images.at(picture);
}

void DrawItems(QPainter& painter, const DrawList& items)
{
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    dc.SetFont("宋体", 12);
    dc.SetBackground(true, kTextBackground);
    // Items are drawn in list order, later ones over earlier ones. Pen and brush stay set from one
    // item to the next, so each kind sets those it uses.
    for (const DrawItem& item : items) {
        switch (item.kind) {
        case DrawItem::Kind::Line:
            dc.SetPen(item.pen);
            dc.Line(item.line.from, item.line.to);
            break;
        case DrawItem::Kind::Text:
            dc.SetTextColor(item.colour);
            dc.Text(item.at.x, item.at.y, item.text);
            break;
        case DrawItem::Kind::Picture: {
            const QImage& image = PictureImage(item.picture);
            const QRect target(item.rect.left, item.rect.top, item.rect.Width(), item.rect.Height());
            if (item.stretched)
                painter.drawImage(target, image);
            else
                painter.drawImage(target.topLeft(), image, QRect(0, 0, target.width(), target.height()));
            break;
        }
        case DrawItem::Kind::Button:
            dc.SetPen(kDefaultPen);
            dc.SetBrush(LogBrush{BS_SOLID, kBackground, 0});
            dc.Rectangle(item.rect);
            break;
        case DrawItem::Kind::RaisedButton: {
            const CRect& r = item.rect;
            dc.FillRect(r, kBackground);
            dc.SetPen(LogPen{PS_SOLID, {1, 1}, Rgb(255, 255, 255)});
            // Right and bottom lie just outside the rectangle, hence the - 1: from 0 to 60 the
            // last column is 59. The white left and top edges come first, so the default pen then
            // takes the upper right corner.
            dc.Line({r.left, r.bottom - 1}, {r.left, r.top});
            dc.Line({r.left, r.top}, {r.right - 1, r.top});
            dc.SetPen(kDefaultPen);
            dc.Line({r.right - 1, r.top}, {r.right - 1, r.bottom - 1});
            dc.Line({r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1});
            break;
        }
        }
    }
}

} // namespace dcs::diagnosis
