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
    // From the program's own loop; a stop that came while a handler's box, dialog or delivery ran a
    // loop of its own, once that loop has returned (the frame closes after the handler, never under
    // it). A frame that deletes itself on close is deleted by its owner after the loop.
    m_running = [&](int) {
        if (window)
            window->close();
    };
    m_stop.started();
    const int status = m_stop.exec();
    m_running = nullptr;
    return status;
}

int RunUntilClosedOrStopped(QWidget& frame)
{
    StationStop stop;
    return stop.Run(frame);
}

} // namespace dcs::station
