// Pictures of windows.
#include "platform/ui/window_picture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace dcs::ui {

QImage windowPicture(QWidget& window)
{
    window.show();
    if (window.size().isEmpty())
        window.adjustSize();
    QApplication::processEvents();
    const QImage body = window.grab().toImage();

    const QFont titleFont = QApplication::font();
    const int titleHeight = QFontMetrics(titleFont).height() + 10;
    QImage out(body.width() + 2, body.height() + titleHeight + 1, QImage::Format_RGB32);
    out.fill(QColor(90, 110, 140));
    QPainter p(&out);
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, out.width() - 16, titleHeight), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
    p.drawImage(1, titleHeight, body);
    return out;
}

} // namespace dcs::ui
