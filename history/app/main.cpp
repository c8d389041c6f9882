// Quenda, the history recording service of the history station.
//
//   Quenda [--headless]
//
// Records the live values of the station's points into the history files under HisData/ of the
// program folder ($DCS_HOME) every 500 ms and answers history requests on TCP port 700 (replies on
// 710 to 760; all seven shifted by $DCS_HISTORY_PORT_OFFSET, for tests only). Runs as an icon in
// the notification area; with --headless, or where the desktop has no notification area, it runs
// without windows, writes every message to Quenda.log in the program folder and to standard error,
// and ends on SIGTERM, SIGINT or SIGHUP after the tick in hand; one of them ignored as it started
// (SIGHUP under nohup) stays ignored, and it records on through it. A second start ends at once
// without a word. Exit status 0; 1 when the launcher Ignivo does not run or a stop signal came
// during the start-up in the notification area (a box of it open, once the box has closed); 2 for a
// wrong command line.
#include "history/app/quenda_core.h"
#include "history/app/quenda_log.h"
#include "history/app/quenda_view.h"
#include "platform/lock/file_lock.h"
#include "platform/log/box/message_box_log.h"
#include "platform/paths/paths.h"
#include "platform/process/stop_signals.h"
#include "platform/settings/settings.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/launcher_check.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

using namespace dcs;
using namespace dcs::history;

namespace {

// In the tray: a message goes to the log lines and into a box.
class BoxedLog : public Log {
public:
    BoxedLog(Log& lines, MessageBoxLog& box) : m_lines(lines), m_box(box) {}
    void Show(const Message& message) override
    {
        m_lines.Show(message);
        m_box.Show(message);
    }
    Answer Ask(const Message& message, Buttons buttons) override { return m_box.Ask(message, buttons); }

private:
    Log& m_lines;
    MessageBoxLog& m_box;
};

bool hasDisplay()
{
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* s = std::getenv(v);
        if (s && *s)
            return true;
    }
    return false;
}

HistoryServerOptions serverOptions()
{
    HistoryServerOptions o;
    o.ports = protocol::HistoryPorts::withOffset(settings::historyPortOffset());
    o.receiveTimeout = o.connectTimeout = o.sendTimeout = settings::historyNetTimeout();
    return o;
}

// The headless loop: the timers until a stop signal it takes (`stopSignals`, held), which is taken
// between two timer messages, so that the tick in hand and its sync are finished.
int runHeadless(QuendaCore& core, const sigset_t& stopSignals)
{
    core.OnInitialUpdate(static_cast<std::int32_t>(std::time(nullptr)), std::chrono::steady_clock::now());
    for (;;) {
        core.RunDueTimers(std::chrono::steady_clock::now(), static_cast<std::int32_t>(std::time(nullptr)));
        const auto wait = std::max(core.NextTimer() - std::chrono::steady_clock::now(),
                                   std::chrono::steady_clock::duration::zero());
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
        timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        if (::sigtimedwait(&stopSignals, nullptr, &ts) > 0)
            break;
    }
    core.OnDestroy();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else {
            std::fprintf(stderr, "usage: Quenda [--headless]\n");
            return 2;
        }
    }
    const std::filesystem::path folder = programFolder();
    QuendaLog lines(folder);

    // 1. The socket layer needs no start here; its message stays on the path of a failure.
    // 2. One Quenda at a time: a second start ends without a word.
    const std::optional<FileLock> instance = FileLock::tryAcquire(namedLockPath(kQuendaName));
    if (!instance)
        return 0;

    std::unique_ptr<QApplication> app;
    if (!headless && hasDisplay()) {
        app = std::make_unique<QApplication>(argc, argv);
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            lines.message("the desktop has no notification area: Quenda runs without windows");
            app.reset();
            headless = true;
        }
    } else {
        headless = true;
    }

    if (headless) {
        // Held since the start and before any thread starts, so that every thread leaves the stop
        // signals it takes to the loop.
        const sigset_t stopSignals = stopSignalSet();
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        // 3. The launcher.
        if (ui::requireLauncher(lines).state != ipc::LauncherState::Running)
            return 1;
        QuendaCore core(folder, lines, lines, serverOptions());
        return runHeadless(core, stopSignals);
    }

    // In the notification area a stop ends it as its menu does; during the start-up (a box of it
    // open) it ends the start-up.
    CQuendaView* running = nullptr;
    ui::StartupStop stop([&running](int) { running->Shutdown(); });
    ui::installQtTranslations();
    ui::installDialogOpeningSelection();
    ui::installFocusedButtonReturn();
    QApplication::setApplicationName(QString::fromUtf8(kQuendaName));
    QApplication::setQuitOnLastWindowClosed(false);
    MessageBoxLog box(nullptr, kQuendaName);
    BoxedLog messages(lines, box);
    if (ui::requireLauncher(messages).state != ipc::LauncherState::Running || stop.stopSignal() != 0)
        return 1;
    registerQuendaResources();
    QApplication::setWindowIcon(quendaIcon(kQuendaIconA));
    QuendaCore core(folder, messages, lines, serverOptions());
    CQuendaView view(core, messages);
    running = &view;
    if (stop.stopSignal() != 0) {
        view.Shutdown();
        return 1;
    }
    // The first update may show boxes too: the start-up ends once it has returned. A stop during
    // one of them ends the loop below with status 1.
    QTimer::singleShot(0, &view, [&view, &stop] {
        view.OnInitialUpdate();
        stop.started();
    });
    const int status = stop.exec();
    view.Shutdown();
    return status;
}
