// VELDIX_COM_W8DCS, the link between a training simulator's host (through its interface library
// zemfi, "zemfi.so" beside the program or $ZEMFI_LIBRARY) and the controller processes: the
// simulator's values to the controllers, their outputs back, and the instructor's commands.
//
//   VELDIX_COM_W8DCS [--picture <file.png>] [<point table>]
//
// The point table defaults to "MMI.LST" in the program folder ($DCS_HOME, else beside the program). --picture runs without a user: the
// address dialog is taken as it opens, messages go to standard error, and once started the main
// window is written to a PNG file and closed.
// SIGTERM, SIGINT and SIGHUP close it. Exit status: 0 after a normal end, 1 when the start-up ended
// the program or a stop signal came during it (once its box or dialog has closed), 2 for a wrong
// command line.
#include "platform/log/box/message_box_log.h"
#include "platform/paths/paths.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/window_picture.h"
#include "simulator/veldix/ui/main_frame.h"
#include "simulator/veldix/ui/veldix_program.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    QApplication::setApplicationName("VELDIX_COM_W8DCS");
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();

    std::optional<std::string> picture;
    std::vector<std::string> words;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--picture") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "usage: VELDIX_COM_W8DCS [--picture <file.png>] [<point table>]\n");
                return 2;
            }
            picture = args[++i].toStdString();
        } else {
            words.push_back(args[i].toStdString());
        }
    }

    std::unique_ptr<dcs::Log> log;
    if (picture)
        log = std::make_unique<dcs::StreamLog>();
    else
        log = std::make_unique<dcs::MessageBoxLog>(nullptr, "VELDIX_COM_W8DCS"); // says each box on standard error
    dcs::veldix::FrameOptions options;
    options.programFolder = dcs::programFolder();
    dcs::veldix::CVELDIX_COM_W8DCSApp veldix(*log, options);

    // SIGTERM, SIGINT, SIGHUP close it; during the start-up its open box or dialog ends, those
    // after it return at once, and the program ends after it.
    dcs::ui::StartupStop stop([&veldix](int) { veldix.MainFrame()->close(); });
    dcs::veldix::AddressDialogRun run;
    if (picture)
        run = [](dcs::veldix::AddressDialog&) { return true; };
    if (!veldix.InitInstance(words, run))
        return 1;
    dcs::veldix::CMainFrame* frame = veldix.MainFrame();
    if (stop.stopSignal() != 0) {
        frame->close();
        return 1;
    }
    stop.started();
    if (auto* box = dynamic_cast<dcs::MessageBoxLog*>(log.get()))
        box->setParent(frame);

    int status = 0;
    if (picture) {
        QTimer::singleShot(800, frame, [frame, &picture, &status] {
            if (dcs::ui::windowPicture(*frame).save(QString::fromStdString(*picture))) {
                std::printf("VELDIX_COM_W8DCS: %zu relations, main window written to %s\n",
                            frame->link().document()->m_relationArray.size(), picture->c_str());
                std::fflush(stdout);
            } else {
                std::fprintf(stderr, "VELDIX_COM_W8DCS: cannot write %s\n", picture->c_str());
                status = 1;
            }
            frame->close();
        });
    }
    const int loop = stop.exec();
    return status ? status : loop;
}
