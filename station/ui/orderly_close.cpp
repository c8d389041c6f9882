// A station program's event loop and its end.
#include "station/ui/orderly_close.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace dcs::station {

StationStop::StationStop()
    : m_stop([this](int signal) {
          if (m_running)
              m_running(signal);
      })
{
}

int StationStop::Run(QWidget& frame)
{
    QPointer<QWidget> window(&frame);
    QObject::connect(&frame, &QObject::destroyed, QCoreApplication::instance(), &QCoreApplication::quit);
    bool closeAfterLoop = false;
    m_running = [&](int) {
        if (!window)
            return;
        if (QApplication::activeModalWidget()) {
            closeAfterLoop = true;
            QCoreApplication::exit(0);
            return;
        }
        window->close();
    };
    m_stop.started();
    const int status = QApplication::exec();
    m_running = nullptr;
    if (closeAfterLoop && window)
        window->close(); // its close path; a frame that deletes itself on close is deleted by its owner
    return status;
}

int RunUntilClosedOrStopped(QWidget& frame)
{
    StationStop stop;
    return stop.Run(frame);
}

} // namespace dcs::station
