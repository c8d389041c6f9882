// PelmonB's boxes and dialogs centred on their picture windows.
#include "station/pelmonb/app/dialog_placement.h"

#include "station/pelmonb/app/child_frame.h"
#include "station/pelmonb/app/main_frame.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace dcs::station::pelmonb {

QPoint CentredWithin(const QRect& over, const QSize& size, const QRect& screen)
{
    const QPoint centre = over.center();
    int x = centre.x() - size.width() / 2;
    int y = centre.y() - size.height() / 2;
    x = std::max(std::min(x, screen.right() + 1 - size.width()), screen.left());
    y = std::max(std::min(y, screen.bottom() + 1 - size.height()), screen.top());
    return {x, y};
}

DialogPlacement::DialogPlacement(CMainFrame& frame) : QObject(&frame), m_frame(frame)
{
    QCoreApplication::instance()->installEventFilter(this);
}

DialogPlacement::~DialogPlacement() { QCoreApplication::instance()->removeEventFilter(this); }

QWidget* DialogPlacement::PictureWindowOf(const QDialog& dialog) const
{
    const QWidget* owner = dialog.parentWidget();
    if (!owner) {
        // The window in hand: a window of its own keeps the box over it (Qt's own placement
        // centres a box without an owner on the screen); the frame hands it to its picture window.
        QWidget* active = QApplication::activeWindow();
        if (active && active != &m_frame && active != &dialog)
            return nullptr;
        owner = &m_frame;
    }
    if (owner->window() != &m_frame)
        return nullptr;
    if (CChildFrame* child = CChildFrame::Of(owner))
        return child;
    if (CChildFrame* active = m_frame.ActiveChildFrame())
        return active;
    return m_frame.LastFocusedFrame();
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // Only a widget's events are looked at: the calls that worker threads post to the application
    // (a message box of the log, say) are theirs until delivered.
    if (!watched->isWidgetType() || event->type() != QEvent::Show || watched == m_showing)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || dialog->windowModality() == Qt::NonModal)
        return false;
    QWidget* window = PictureWindowOf(*dialog);
    if (!window)
        return false;
    // The dialog's own show handling first (it takes its final size there and places itself over
    // the frame), then its place over the picture window, before it appears.
    m_showing = dialog;
    QCoreApplication::sendEvent(dialog, event);
    m_showing = nullptr;
    const QRect over(window->mapToGlobal(QPoint(0, 0)), window->size());
    QScreen* screen = QGuiApplication::screenAt(over.center());
    if (!screen)
        screen = m_frame.screen();
    const QRect available = screen ? screen->availableGeometry() : over;
    dialog->move(CentredWithin(over, dialog->frameGeometry().size(), available));
    return true;
}

} // namespace dcs::station::pelmonb
