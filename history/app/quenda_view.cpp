// Quenda's tray icon, its menu, the close question and the timers on the event loop.
#include "history/app/quenda_view.h"

#include "platform/clock/clock.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <chrono>
#include <ctime>

namespace dcs::history {

namespace {

// A drum of records with a pen mark: blue with a red mark (133), the mark dark (134), so that
// the icon blinks while Quenda records.
QPixmap drawIcon(bool mark, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content, so it is cleared before the painter starts.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on a 32 by 32 grid. At size 16 the factor is 0.5, and the pen
    // widths shrink with it.
    p.scale(size / 32.0, size / 32.0);
    const QColor body(40, 90, 170);
    const QColor top(110, 160, 230);
    p.setPen(QPen(QColor(20, 40, 90), 1.2));
    QPainterPath drum;
    drum.moveTo(4, 8);
    drum.lineTo(4, 24);
    // QPainterPath takes whole degrees, counter-clockwise from the right: from the left end (4,
    // 24) through the bottom to (24, 24).
    drum.arcTo(QRectF(4, 20, 20, 8), 180, 180);
    drum.lineTo(24, 8);
    drum.closeSubpath();
    p.setBrush(body);
    p.drawPath(drum);
    p.setBrush(top);
    p.drawEllipse(QRectF(4, 4, 20, 8));
    // Record lines on the drum.
    p.setPen(QPen(QColor(200, 220, 255), 1.0));
    // drawArc counts in sixteenths of a degree, unlike arcTo above, hence the factor 16. Both arcs
    // are lower halves.
    p.drawArc(QRectF(4, 11, 20, 8), 180 * 16, 180 * 16);
    p.drawArc(QRectF(4, 16, 20, 8), 180 * 16, 180 * 16);
    // The pen mark.
    p.setPen(QPen(QColor(60, 20, 20), 1.0));
    p.setBrush(mark ? QColor(230, 30, 30) : QColor(90, 40, 40));
    p.drawEllipse(QRectF(20, 18, 10, 10));
    return pixmap;
}

} // namespace

QIcon quendaIcon(unsigned resourceId)
{
    QIcon icon;
    // An id other than kQuendaIconA gets the dark mark.
    for (const int size : {16, 32, 64})
        icon.addPixmap(drawIcon(resourceId == kQuendaIconA, size));
    return icon;
}

void registerQuendaResources()
{
    ui::CTrayIcon::RegisterIconResource(kQuendaIconA, quendaIcon(kQuendaIconA));
    ui::CTrayIcon::RegisterIconResource(kQuendaIconB, quendaIcon(kQuendaIconB));
    // Builds a new menu on each call. LoadTrayMenu relies on this nesting: the first entry is a
    // submenu, and its first entry is the exit.
    ui::CTrayIcon::RegisterMenuResource(kQuendaMenuId, [] {
        auto menu = std::make_unique<QMenu>();
        QMenu* file = menu->addMenu(QString::fromUtf8(kQuendaFileMenu));
        file->addAction(QString::fromUtf8(kQuendaExitItem));
        return menu;
    });
}

CQuendaView::CQuendaView(QuendaCore& core, Log& messages, std::unique_ptr<ui::TrayShell> shell)
    : m_core(core), m_messages(messages), m_tray(kQuendaTrayIconId, std::move(shell))
{
    m_tray.SetNotificationWnd(this, ui::kUserMessage);
    // Fires once and is armed again after each run, since the wait to the next due timer varies.
    // Qt's default coarse timer may be off by 5 %, which is 25 ms on the 500 ms tick.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Goes through the view's OnTimer and not the core's RunDueTimers, so that each message
        // also switches the icon.
        for (const int id : m_core.DueTimers(std::chrono::steady_clock::now()))
            OnTimer(id);
        ScheduleTimers();
    });
}

CQuendaView::~CQuendaView() { m_tray.SetIcon(QIcon()); }

void CQuendaView::OnInitialUpdate()
{
    m_core.OnInitialUpdate(static_cast<std::int32_t>(std::time(nullptr)), std::chrono::steady_clock::now());
    ScheduleTimers();
}

void CQuendaView::ScheduleTimers()
{
    if (m_ended)
        return;
    const auto wait = m_core.NextTimer() - std::chrono::steady_clock::now();
    // The cast cuts off fractions, so a wait of 499.6 ms becomes 499 and may end early; then no
    // timer is due and the rest is waited for again. A due time already past gives 0 instead of a
    // negative interval.
    m_timer.start(std::max<std::chrono::milliseconds>(std::chrono::duration_cast<std::chrono::milliseconds>(wait),
                                                      std::chrono::milliseconds(0)));
}

void CQuendaView::OnTimer(int id)
{
    // The number starts at 133, so the first message shows 134.
    m_iconNumber = m_iconNumber == kQuendaIconA ? kQuendaIconB : kQuendaIconA;
    m_tray.SetIcon(m_iconNumber);
    m_core.OnTimer(id, static_cast<std::int32_t>(std::time(nullptr)));
}

std::unique_ptr<QMenu> CQuendaView::LoadTrayMenu()
{
    std::unique_ptr<QMenu> menu = ui::CTrayIcon::LoadMenuResource(kQuendaMenuId);
    // A missing menu, or one without a submenu, is returned as it is; the caller checks for both.
    if (!menu || menu->actions().isEmpty() || !menu->actions().front()->menu())
        return menu;
    QMenu* file = menu->actions().front()->menu();
    if (!file->actions().isEmpty()) {
        QAction* exit = file->actions().front();
        file->setDefaultAction(exit);
        // Queued, so that the question is asked from the event loop, after the menu has finished
        // handling the click.
        connect(exit, &QAction::triggered, this, [this] { RequestClose(); }, Qt::QueuedConnection);
    }
    return menu;
}

void CQuendaView::OnTrayNotification(unsigned id, unsigned mouseMessage)
{
    if (id != kQuendaTrayIconId)
        return;
    if (mouseMessage == ui::kTrayRightButtonUp) {
        // Kept in a member because popup() returns at once; a local menu would be destroyed while
        // still open. The assignment also deletes the menu of the previous click.
        m_menu = LoadTrayMenu();
        if (m_menu && !m_menu->actions().isEmpty() && m_menu->actions().front()->menu())
            m_menu->actions().front()->menu()->popup(QCursor::pos());
    } else if (mouseMessage == ui::kTrayLeftDoubleClick) {
        QMetaObject::invokeMethod(this, [this] { RequestClose(); }, Qt::QueuedConnection);
    }
}

bool CQuendaView::RequestClose()
{
    // A request that was still queued when Quenda ended must not ask again.
    if (m_ended)
        return true;
    if (m_messages.Ask(Message{kCloseQuestion, kCloseCaption, MessageKind::Question}, Buttons::YesNo) != Answer::Yes)
        return false;
    Shutdown();
    return true;
}

void CQuendaView::Shutdown()
{
    if (m_ended)
        return;
    // Set before the rest, so that a ScheduleTimers still to come cannot start the timer again and
    // a second call returns at once.
    m_ended = true;
    m_timer.stop();
    m_core.OnDestroy();
    m_tray.SetIcon(QIcon());
    if (QCoreApplication::instance())
        QCoreApplication::quit();
}

bool CQuendaView::event(QEvent* e)
{
    // The cast is valid only after this type check. A tray event with another message is consumed
    // without effect.
    if (e->type() == ui::TrayCallbackEvent::eventType()) {
        const auto* t = static_cast<ui::TrayCallbackEvent*>(e);
        if (t->message() == ui::kUserMessage)
            OnTrayNotification(t->id(), t->mouseMessage());
        return true;
    }
    return QWidget::event(e);
}

} // namespace dcs::history
