// Dovo, the function-block diagram editor.
//
//   Dovo [--station <n>] [--picture <file.png>]
//
// --station opens station n without showing the station choice; --picture writes a picture of the
// main window once it has started and then closes it (for runs without a display, with
// QT_QPA_PLATFORM=offscreen). SIGTERM, SIGINT and SIGHUP close it without questions: unsaved
// changes are discarded and the station lock is released; during the start-up (a dialog or message
// box of it open) they end it once that has closed. Exit status: 0 after a normal end or when a
// running Dovo was brought to the front instead, 1 when the start-up was refused or stopped, 2 for
// a wrong command line.
#include "diagram/ui/command_icons.h"
#include "diagram/ui/core/dovo_texts.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/main_frame.h"
#include "platform/log/box/message_box_log.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/window_picture.h"
#include "platform/ui/qt_translations.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: Dovo [--station <n>] [--picture <file.png>]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    QApplication::setApplicationName(dcs::diagram::kAppName);
    QApplication::setWindowIcon(dcs::diagram::DovoIcon());

    dcs::diagram::DovoOptions options;
    std::optional<std::string> picture;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--station" && i + 1 < args.size()) {
            bool ok = false;
            const int station = args[++i].toInt(&ok);
            if (!ok || station < 1 || station > 50)
                return usage();
            options.station = station;
        } else if (args[i] == "--picture" && i + 1 < args.size()) {
            picture = args[++i].toStdString();
        } else {
            return usage();
        }
    }

    dcs::MessageBoxLog log(nullptr, dcs::diagram::kAppName);
    dcs::diagram::CDovoApp dovo(log, options);
    // A stop request (a logout, a shutdown, a supervising script) closes without questions and
    // releases the station lock, once the handlers on the stack have returned (a box or dialog
    // open ends first, as cancelled); during the start-up it ends the start-up.
    dcs::ui::StartupStop stop([&](int signal) {
        dovo.MainFrame()->OnOrderlyStop(signal);
        QCoreApplication::exit(0); // also the loops of dialogs that are open
    });
    if (!dovo.InitInstance())
        return dovo.end() == dcs::diagram::CDovoApp::End::AnotherInstance ? 0 : 1;
    dcs::diagram::CMainFrame* frame = dovo.MainFrame();
    if (stop.stopSignal() != 0) {
        frame->OnOrderlyStop(stop.stopSignal());
        return 1;
    }
    stop.started();
    log.setParent(frame);

    int status = 0;
    if (picture) {
        QTimer::singleShot(500, frame, [frame, &picture, &status] {
            if (dcs::ui::windowPicture(*frame).save(QString::fromStdString(*picture))) {
                std::printf("Dovo: main window written to %s\n", picture->c_str());
            } else {
                std::fprintf(stderr, "Dovo: cannot write %s\n", picture->c_str());
                status = 1;
            }
            frame->close();
        });
    }
    const int loop = stop.exec();
    return status ? status : loop;
}
