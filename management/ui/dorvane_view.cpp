// Dorvane's view: the areas, the destination, the socket, the send timer and the icon's messages.
#include "management/ui/dorvane_view.h"

#include "management/core/dorvane_texts.h"
#include "management/core/management_data.h"
#include "management/ui/ip_address_dlg.h"
#include "management/ui/ui_text.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace dcs::management {

namespace {

// The icon: a small monitor with an arrow going out.
QIcon programIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0, 96, 160));
    p.drawRect(QRectF(3, 5, 20, 15));
    p.drawLine(QPointF(13, 20), QPointF(13, 25));
    p.drawLine(QPointF(7, 26), QPointF(19, 26));
    p.setPen(QPen(QColor(200, 40, 0), 3));
    p.drawLine(QPointF(18, 12), QPointF(29, 12));
    p.drawLine(QPointF(24, 7), QPointF(29, 12));
    p.drawLine(QPointF(24, 17), QPointF(29, 12));
    return QIcon(pixmap);
}

} // namespace

void RegisterDorvaneResources()
{
    // The static's initializer runs at the first call, so later views find both resources
    // registered and do not register them again.
    static const bool done = [] {
        ui::CTrayIcon::RegisterIconResource(kTrayIconId, programIcon());
        // Registers a maker, not a menu: each call builds a new bar and hands it to the caller.
        // The file menu and its action are deleted with the bar.
        ui::CTrayIcon::RegisterMenuResource(kTrayMenuId, [] {
            auto bar = std::make_unique<QMenu>();
            QMenu* file = bar->addMenu(QText(kFileMenu));
            file->setObjectName("menuFile");
            QAction* exit = file->addAction(QText(kExitItem));
            exit->setObjectName(QString("command%1").arg(kExitCommand));
            // The class library's way of ending: the main window is asked to close.
            QObject::connect(exit, &QAction::triggered, [] {
                // The frame is found by the object name its constructor sets, so renaming it there
                // would leave the exit item without effect.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == "CMainFrame")
                        w->close();
            });
            return bar;
        });
        return true;
    }();
    (void)done;
}

CDorvaneView::CDorvaneView(Log& boxes, Log& lines, std::unique_ptr<ui::TrayShell> tray, QWidget* parent)
    : QWidget(parent), m_boxes(boxes), m_lines(lines), m_destination{"", kDefaultPort},
      m_trayIcon(kTrayIconId, std::move(tray))
{
    setObjectName("CDorvaneView");
    RegisterDorvaneResources();
    // Sets the period but does not start the timer; OnInitialUpdate does that.
    m_timer.setInterval(kSendPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &CDorvaneView::OnTimer);
}

CDorvaneView::~CDorvaneView()
{
    // The timer stops before the socket and the areas go, since OnTimer uses both.
    m_timer.stop();
    m_socket.reset();
    m_areas.reset();
    m_trayIcon.SetIcon(QIcon());
}

bool CDorvaneView::OnCreate()
{
    // Names the receiver before the icon appears, so that its mouse messages reach event() below
    // under this callback message.
    m_trayIcon.SetNotificationWnd(this, kTrayCallbackMessage);
    return m_trayIcon.SetIcon(kTrayIconId);
}

void CDorvaneView::OnInitialUpdate()
{
    // The dialog runs its own event loop, so the timer starts last: no tick can fall while the
    // destination is still being chosen. The first datagrams leave one period after the start, not
    // at once.
    m_areas = std::make_unique<ManagementAreas>(m_lines);
    if (m_preset)
        m_destination = *m_preset;
    else
        RunAddressDialog();
    CreateSocket();
    m_timer.start();
}

void CDorvaneView::RunAddressDialog()
{
    CIPAddressDlg dialog(m_boxes, m_destination.addressText, m_destination.port);
    // On Cancel the destination stays as constructed, an empty address and the default port, and
    // sending starts with that.
    if (dialog.exec() == QDialog::Accepted)
        m_destination = {dialog.AddressText(), dialog.Port()};
}

void CDorvaneView::CreateSocket()
{
    m_endpoint = DestinationEndpoint(m_destination);
    m_socket = OpenManagementSocket(m_destination.port);
    // A warning, not an end: the timer starts all the same, and OnTimer then drops its datagrams.
    if (!m_socket)
        m_boxes.Show(Message{kSocketFailed, "", MessageKind::Warning});
}

void CDorvaneView::OnTimer()
{
    if (!m_areas)
        return;
    // The address goes two ways: as four bytes inside each datagram and, through m_endpoint, as
    // the target of the send.
    SendManagementData(*m_areas, AddressNumbers(m_destination.addressText), [this](ByteView datagram) {
        // The result of a send is ignored; the next tick sends the areas afresh.
        if (m_socket && m_endpoint)
            (void)m_socket->sendTo(*m_endpoint, datagram);
    });
}

void CDorvaneView::OnTrayCallback(unsigned id, unsigned mouseMessage)
{
    if (id != kTrayIconId)
        return;
    if (mouseMessage == ui::kTrayRightButtonUp)
        m_trayIcon.OnTrayNotification(id, mouseMessage);
    else if (mouseMessage == ui::kTrayLeftDoubleClick)
        window()->close();
}

bool CDorvaneView::event(QEvent* e)
{
    if (e->type() == ui::TrayCallbackEvent::eventType()) {
        // The type check above is what makes this cast valid. A tray event with another callback
        // message is consumed too and does not reach QWidget.
        const auto* t = static_cast<ui::TrayCallbackEvent*>(e);
        if (t->message() == kTrayCallbackMessage)
            OnTrayCallback(t->id(), t->mouseMessage());
        return true;
    }
    return QWidget::event(e);
}

} // namespace dcs::management
