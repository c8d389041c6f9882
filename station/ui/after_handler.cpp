// Messages shown after the handler that asked for them.
#include "station/ui/after_handler.h"

#include <QCoreApplication>
#include <QPointer>

namespace dcs::station {

void ShowAfterHandler(const QObject& window, Log& boxes, std::string text)
{
    // Delivered to the application object, which outlives every window: the window may be
    // deleted while the box is open without anything of it being used after the box.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard = QPointer<const QObject>(&window), &boxes, text = std::move(text)] {
            if (guard)
                boxes.message(text);
        },
        Qt::QueuedConnection);
}

} // namespace dcs::station
