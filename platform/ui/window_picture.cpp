// Pictures of windows.
#include "platform/ui/window_picture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace dcs::ui {

// Takes a picture of a window with a plain title bar drawn above it, because grab() leaves out the
// window's frame, or saves the bare window to a file once a condition holds and then closes it.
QImage windowPicture(QWidget& window)
{
    window.show();
    if (window.size().isEmpty())
        window.adjustSize();
    QApplication::processEvents();
    const QImage body = window.grab().toImage();

    const QFont titleFont = QApplication::font();
    const int titleHeight = QFontMetrics(titleFont).height() + 10;
    // With a body of 200 by 100 and a title height of 26 the picture is 202 by 127.
    QImage out(body.width() + 2, body.height() + titleHeight + 1, QImage::Format_RGB32);
    out.fill(QColor(90, 110, 140));
    QPainter p(&out);
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, out.width() - 16, titleHeight), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
    p.drawImage(1, titleHeight, body);
    return out;
}

void savePictureWhenReady(QWidget& window, const QString& file, std::function<bool()> ready, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto* timer = new QTimer(&window);
    QObject::connect(timer, &QTimer::timeout, &window,
                     [w = QPointer<QWidget>(&window), timer, file, ready = std::move(ready), deadline] {
                         // Asked every 100 ms; once the deadline has passed the picture is taken
                         // even if ready() still says no, so a window that never gets ready is
                         // closed all the same.
                         if (!ready() && std::chrono::steady_clock::now() < deadline)
                             return;
                         timer->stop();
                         if (!w->grab().save(file))
                             std::fprintf(stderr, "%s: cannot write %s\n", qPrintable(QApplication::applicationName()),
                                          qPrintable(file));
                         w->close();
                     });
    timer->start(100);
}

} // namespace dcs::ui
