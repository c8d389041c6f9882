// A station program's event loop and its end.
#include "station/ui/orderly_close.h"

#include "platform/ui/orderly_stop.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace dcs::station {

int RunUntilClosedOrStopped(QWidget& frame)
{
    QPointer<QWidget> window(&frame);
    QObject::connect(&frame, &QObject::destroyed, QCoreApplication::instance(), &QCoreApplication::quit);
    bool closeAfterLoop = false;
    const auto stop = dcs::ui::installOrderlyStop([&](int) {
        if (!window)
            return;
        if (QApplication::activeModalWidget()) {
            closeAfterLoop = true;
            QCoreApplication::exit(0);
            return;
        }
        window->close();
    });
    const int status = QApplication::exec();
    if (closeAfterLoop && window)
        window->close(); // its close path; a frame that deletes itself on close is deleted by its owner
    return status;
}

} // namespace dcs::station
