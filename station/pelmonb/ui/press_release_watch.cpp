// The watch on where a left press is let go.
#include "station/pelmonb/ui/press_release_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

namespace dcs::station::pelmonb {

namespace {

bool LeftHeld() { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }

} // namespace

PressReleaseWatch::PressReleaseWatch(const QWidget& window) : m_window(window), m_heldAtPress(LeftHeld())
{
    QCoreApplication::instance()->installEventFilter(this);
}

PressReleaseWatch::~PressReleaseWatch() { QCoreApplication::instance()->removeEventFilter(this); }

bool PressReleaseWatch::TakenElsewhere() const
{
    if (m_releasedHere)
        return false;
    return m_releasedElsewhere || (m_heldAtPress && !LeftHeld());
}

bool PressReleaseWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Only a widget's events are looked at: calls that worker threads post go to objects that are not.
    if (watched->isWidgetType() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == &m_window)
            m_releasedHere = true;
        else
            m_releasedElsewhere = true;
    }
    return false;
}

} // namespace dcs::station::pelmonb
