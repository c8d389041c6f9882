// The warning beep and the wait cursor.
#include "platform/ui/feedback.h"

#include <QApplication>
#include <QCursor>

namespace dcs::ui {

void beep()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace dcs::ui
