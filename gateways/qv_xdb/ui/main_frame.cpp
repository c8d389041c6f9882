// qv_xdb's frame.
#include "gateways/qv_xdb/ui/main_frame.h"

#include "gateways/qv_xdb/ui/about_dlg.h"
#include "gateways/qv_xdb/ui/ui_text.h"
#include "platform/ipc/window_message.h"
#include "platform/ipc/window_socket.h"
#include "platform/log/box/message_box_log.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"
#include "platform/ui/command_action.h"
#include "platform/ui/single_instance.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QMenuBar>

#include <algorithm>

namespace dcs::qvxdb {

namespace {

// Runs the gateway's window and owns the parts behind it, from the point table to the server and
// the serial driver. OnCreate loads the table first, because a failure there ends the start, then
// starts three timers whose ticks all go through OnTimer. The one-shot timer brings up the server,
// tray icon and driver; the two repeating ones flush the write lists and broadcast. Driver blocks
// come back as posted events, so the point service handles them on the frame's thread. Shutdown
// does its work once, and its flag turns later ticks and blocks into no-ops.
constexpr int kHandOverTimer = 2;
constexpr int kBroadcastTimer = 3;
// A period below this is taken as this (as the system's timers do).
constexpr int kMinimumPeriodMs = 10;

// A setting that starts with '/' is taken as an absolute path; anything else, an empty setting
// included, goes through resolvePath with the program folder.
std::filesystem::path databaseFile(const std::filesystem::path& folder, const std::string& setting)
{
    if (!setting.empty() && setting.front() == '/')
        return setting;
    return resolvePath(folder, setting);
}

} // namespace

RegisterBlockEvent::RegisterBlockEvent(std::int32_t code, std::vector<std::uint16_t> registers)
    : QEvent(eventType()), m_code(code), m_registers(std::move(registers))
{
}

QEvent::Type RegisterBlockEvent::eventType()
{
    // Registered once, on the first call: Qt returns the hinted number if it is free and another
    // one otherwise, so code that needs the type must ask here rather than compute it.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + kRegisterBlockMessage));
    return type;
}

// The write callback keeps its own copy of the launcher's name, read from m_options because
// options has already been moved from; m_options must therefore stay declared before m_writes.
CMainFrame::CMainFrame(Log& boxes, Log& lines, FrameOptions options)
    : m_boxes(boxes),
      m_lines(lines),
      m_options(std::move(options)),
      m_writes([launcher = m_options.launcherClass](const protocol::LauncherWriteList& list) {
          ipc::postMessage(launcher, ipc::copyDataMessage(ipc::copyDataTag(protocol::kLauncherWriteTag),
                                                          protocol::encodeLauncherWriteList(list)));
      }),
      m_broadcast(lines),
      m_service(m_table, m_views, m_writes, m_broadcast, m_options.exports, m_lines),
      m_tray(kIconId, m_options.trayShell ? std::move(m_options.trayShell) : ui::makeDesktopTrayShell())
{
    setObjectName("CMainFrame");
    setWindowTitle(QText(kTitle));
    ui::CTrayIcon::RegisterIconResource(kIconId, ProgramIcon());
    setWindowIcon(ProgramIcon());
}

CMainFrame::~CMainFrame() { Shutdown(); }

bool CMainFrame::OnCreate()
{
    std::string error;
    // A failure here returns before the timers start or the broadcast opens; the detail goes to
    // the log lines, while the box shows only the general text.
    if (!m_table.ReadPointTable(databaseFile(m_options.programFolder, m_options.settings.databasePath), &error)) {
        if (!error.empty())
            m_lines.message(error);
        m_boxes.Show(Message{std::string(kNoDatabaseText), {}, MessageKind::Warning});
        return false;
    }
    auto* client = new QFrame(this);
    client->setObjectName("client");
    client->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setCentralWidget(client);
    BuildMenu();
    resize(420, 260);

    m_writes.Reset();
    if (!m_views.MapLiveValueMemories(&error))
        m_lines.message("live-value memories: " + error);
    m_table.SortPointTable();
    // The base comes from the loaded table, so this cannot move ahead of ReadPointTable.
    m_broadcast.OpenBroadcastSocket(m_table.broadcastBase(), m_options.broadcastPort);

    auto start = [this](int id, int period, bool once) {
        auto* t = new QTimer(this);
        t->setSingleShot(once);
        // An interval of 0 would fire on every pass of the event loop; here 0 gives 10 ms, while
        // 500 stays 500.
        t->setInterval(std::max(period, kMinimumPeriodMs));
        connect(t, &QTimer::timeout, this, [this, id] { OnTimer(id); });
        t->start();
        m_timers[id] = t;
    };
    start(kStartTimer, kStartDelayMs, true);
    start(kHandOverTimer, m_options.settings.bcToOsTimer, false);
    start(kBroadcastTimer, m_options.settings.bcToPsTimer, false);

    try {
        // Registers the same title that InitInstance looks for, so a second start can bring this
        // frame forward. A failure is only logged and the gateway runs on without it.
        m_windowClass = std::make_unique<ipc::WindowNotifier>(std::string(kTitle));
        connect(m_windowClass.get(), &ipc::WindowNotifier::activateRequested, this,
                [this](ipc::ShowMode mode) { ui::bringToFront(*this, mode); });
    } catch (const ipc::IpcError& e) {
        m_lines.message(std::string("window class ") + std::string(kTitle) + ": " + e.what());
    }
    return true;
}

void CMainFrame::BuildMenu()
{
    auto add = [this](QMenu* menu, int id, std::string_view text, std::function<void()> run) {
        QAction* a =
            ui::makeCommandAction(*this, id, QText(text), QIcon(), QString(), [run = std::move(run)](int) { run(); });
        a->setObjectName(QString("cmd%1").arg(id));
        menu->addAction(a);
        m_actions[id] = a;
    };
    QMenu* file = menuBar()->addMenu(QText(kFileMenu));
    add(file, kCmdExit, kExitItem, [this] { close(); });
    QMenu* help = menuBar()->addMenu(QText(kHelpMenu));
    // The temporary pointer lives until exec returns, so the dialog is destroyed as soon as it is
    // closed.
    add(help, kCmdAbout, kAboutItem, [this] { makeAboutDlg(this)->exec(); });
}

QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::OnTimer(int id)
{
    if (m_shutDown)
        return;
    switch (id) {
    case kStartTimer:
        OnStartTimer();
        break;
    case kHandOverTimer:
        m_writes.FlushWriteList(protocol::WriteListForm::AM);
        m_writes.FlushWriteList(protocol::WriteListForm::DM);
        break;
    case kBroadcastTimer:
        m_broadcast.SendBroadcast();
        break;
    default:
        break;
    }
}

void CMainFrame::OnStartTimer()
{
    if (auto* t = m_timers[kStartTimer])
        t->stop();
    m_server = std::make_unique<PointServer>(m_service, m_boxes, m_lines,
                                             ConnectionLimits{settings::qvxdbMaxConnections(), settings::qvxdbIdleTimeout()});
    for (std::size_t i = 0; i < kServerSlots; ++i) {
        ServerSlot& slot = m_options.settings.servers[i];
        // A slot that cannot start is marked unused in the frame's own settings: the serving loop
        // below skips it, Settings() shows it as unused, and the other slots carry on.
        if (slot.inUse() && !m_server->StartServer(i, slot))
            slot.port = kSlotUnused;
    }
    m_tray.SetNotificationWnd(this, kTrayMessage);
    const QString tip = QText(kTrayTip);
    // The icon is set before showMinimized, since changeEvent hides a minimized frame only while
    // the tray icon is shown.
    m_tray.SetIcon(ui::CTrayIcon::LoadIconResource(kIconId), &tip);
    showMinimized();
    for (std::size_t i = 0; i < kServerSlots; ++i)
        if (m_options.settings.servers[i].inUse())
            m_server->ServeClients(i);
    m_brimlo.BrimloBegin(
        m_options.programFolder, m_views.views(),
        [this](std::int32_t code, std::vector<std::uint16_t> registers) {
            // postEvent may be called from any thread and takes ownership of the event, so the
            // driver's callback never touches the service or the table itself.
            QCoreApplication::postEvent(this, new RegisterBlockEvent(code, std::move(registers)));
        },
        m_lines);
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == ui::TrayCallbackEvent::eventType()) {
        const auto* e = static_cast<ui::TrayCallbackEvent*>(event);
        if (e->message() == kTrayMessage)
            OnTrayNotification(e->mouseMessage());
        return true;
    }
    if (event->type() == RegisterBlockEvent::eventType()) {
        const auto* e = static_cast<RegisterBlockEvent*>(event);
        // A block queued before Shutdown can still be delivered after it, when the table is
        // already released; it is dropped but counts as handled.
        if (!m_shutDown)
            m_service.OnRegisterBlock(e->code(), e->registers());
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::OnTrayNotification(unsigned mouseMessage)
{
    // A press of the left or the right button; the desktop reports a click by its release only.
    constexpr unsigned kRightButtonDown = 516;
    const bool press = mouseMessage == ui::kTrayLeftButtonDown || mouseMessage == ui::kTrayLeftButtonUp ||
                       mouseMessage == kRightButtonDown || mouseMessage == ui::kTrayRightButtonUp;
    if (!press)
        return;
    // A press toggles the frame: hidden or minimized, it is shown and activated; otherwise it is
    // minimized, and changeEvent then hides it.
    if (isMinimized() || isHidden()) {
        show();
        showNormal();
        activateWindow();
    } else {
        showMinimized();
    }
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimized, the frame lives only in the notification area; a desktop without one keeps it
    // minimized, so that it can still be brought back.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_tray.shown())
        QMetaObject::invokeMethod(this, [this] {
            // Checked again because the call is queued: the frame may have been restored in the
            // meantime and must then stay visible.
            if (isMinimized())
                hide();
        }, Qt::QueuedConnection);
}

std::unique_ptr<QMessageBox> makeCloseQuestion(QWidget* parent)
{
    auto box = makeMessageBox(Message{std::string(kCloseQuestion), {}, MessageKind::Question}, Buttons::YesNo,
                              QText(kTitle), parent);
    box->setDefaultButton(QMessageBox::No);
    return box;
}

Answer CMainFrame::AskClose()
{
    // An answer function set through setCloseQuestion replaces the box entirely, so no modal
    // dialog is opened.
    if (m_ask)
        return m_ask();
    auto box = makeCloseQuestion(this);
    box->exec();
    return answerOf(box->standardButton(box->clickedButton()));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // After Shutdown has run there is nothing left to keep alive, so the close goes through
    // without asking.
    if (!m_shutDown && AskClose() != Answer::Yes) {
        event->ignore();
        return;
    }
    Shutdown();
    event->accept();
    emit closed();
}

void CMainFrame::Shutdown()
{
    if (m_shutDown)
        return;
    // Set before anything is released, so that a tick or block arriving from here on is ignored,
    // and a second call, such as the destructor's after closeEvent, returns at once.
    m_shutDown = true;
    for (auto& [id, timer] : m_timers)
        timer->stop();
    // The connection threads read the point table: they end before it is released.
    if (m_server)
        m_server->Stop();
    // The driver was given the mapped views at its start, so it is stopped before Unmap.
    m_brimlo.BrimloStop();
    m_table.Release();
    m_tray.SetIcon(QIcon());
    m_broadcast.Close();
    m_views.Unmap();
}

} // namespace dcs::qvxdb
