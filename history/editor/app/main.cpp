// Parvek, the history configuration editor.
//
//   Parvek [--picture <file.png>]
//
// Run it in the project folder (the one that holds "Project"). --picture writes a picture of the
// main window once it has started and then closes it (for runs without a display, with
// QT_QPA_PLATFORM=offscreen). Exit status: 0 after a normal end or when a running Parvek was
// brought to the front instead, 1 when the start was refused or stopped, 2 for a wrong command
// line. SIGTERM, SIGINT and SIGHUP close it without questions: unsaved changes are given up, the
// lock let go; during the start (a message box of it open) they end it with status 1 once the box
// has closed.
#include "history/editor/ui/about_dlg.h"
#include "history/editor/ui/message_box_prompter.h"
#include "history/editor/ui/parvek_app.h"
#include "platform/log/box/message_box_log.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/window_picture.h"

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
    QApplication::setApplicationName(dcs::history::kParvekAppName);
    QApplication::setApplicationDisplayName(QString::fromUtf8(dcs::history::kParvekTitle));
    QApplication::setWindowIcon(dcs::history::ParvekIcon());

    std::optional<std::string> picture;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--picture" && i + 1 < args.size()) {
            picture = args[++i].toStdString();
        } else {
            std::fprintf(stderr, "usage: Parvek [--picture <file.png>]\n");
            return 2;
        }
    }

    dcs::MessageBoxLog log(nullptr, dcs::history::kParvekTitle);
    dcs::history::MessageBoxPrompter prompter;
    dcs::history::CParvekApp parvek(log, prompter);
    // A stop request closes without questions and lets the lock go; during the start it ends it.
    dcs::ui::StartupStop stop([&](int) {
        parvek.MainFrame()->OnOrderlyStop();
        QCoreApplication::exit(0); // also the loops of open dialogs
    });
    if (!parvek.InitInstance())
        return parvek.end() == dcs::history::CParvekApp::End::AnotherInstance ? 0 : 1;
    dcs::history::CMainFrame* frame = parvek.MainFrame();
    if (stop.stopSignal() != 0) {
        frame->OnOrderlyStop(); // stopped during the start: the lock goes back
        return 1;
    }
    stop.started();
    log.setParent(frame);
    prompter.setParent(frame);
    if (picture) {
        QTimer::singleShot(0, frame, [frame, path = *picture] {
            dcs::ui::windowPicture(*frame).save(QString::fromStdString(path));
            frame->close();
        });
    }
    return stop.exec();
}
