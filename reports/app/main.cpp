// Tabulo, the report program.
//
//   Tabulo [--picture <file.png>]
//
// Run it in the project folder (the one that holds "Project"). --picture writes a picture of the
// main window once it has started and then closes it (for runs without a display, with
// QT_QPA_PLATFORM=offscreen). Exit status: 0 after a normal end or when a running Tabulo was
// brought to the front instead, 1 when the start was refused or stopped, 2 for a wrong command
// line. SIGTERM, SIGINT and SIGHUP close it without questions: unsaved changes are given up; during
// the start (a message box of it open) they end it with status 1 once the box has closed.
#include "platform/log/box/message_box_log.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/window_picture.h"
#include "reports/ui/tabulo_app.h"
#include "reports/ui/tabulo_texts.h"
#include "reports/ui/tabulo_view.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <string>

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    QApplication::setApplicationName(dcs::reports::kTabuloAppName);
    QApplication::setApplicationDisplayName(QString::fromUtf8(dcs::reports::kTabuloTitle));
    QApplication::setWindowIcon(dcs::reports::TabuloIcon());

    std::optional<std::string> picture;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--picture" && i + 1 < args.size()) {
            picture = args[++i].toStdString();
        } else {
            std::fprintf(stderr, "usage: Tabulo [--picture <file.png>]\n");
            return 2;
        }
    }

    dcs::MessageBoxLog log(nullptr, dcs::reports::kTabuloTitle);
    dcs::reports::CTabuloApp tabulo(log);
    dcs::ui::StartupStop stop([&](int) {
        tabulo.MainFrame()->OnOrderlyStop();
        QCoreApplication::exit(0); // also the loops of open dialogs
    });
    if (!tabulo.InitInstance())
        return tabulo.end() == dcs::reports::CTabuloApp::End::AnotherInstance ? 0 : 1;
    if (stop.stopSignal() != 0)
        return 1; // stopped during the start-up (a message box of it ended): nothing changed yet
    stop.started();
    dcs::reports::CMainFrame* frame = tabulo.MainFrame();
    log.setParent(frame);
    if (picture) {
        QTimer::singleShot(0, frame, [frame, path = *picture] {
            dcs::ui::windowPicture(*frame).save(QString::fromStdString(path));
            frame->close();
        });
    }
    return stop.exec();
}
