// Nexlo, the link between a training simulator's host and the controller processes: relation
// tables between simulator points and DCS points, the value exchange and the instructor commands.
//
//   Nexlo [--picture <file.png>] [<table.rst>] [<instance>]
//
// The first word names a relation table to open (one that does not exist gives a new table); the
// digits at the end of the command line name the simulator host's instance (its five areas).
// --picture runs without a user: the start-up's dialogs are taken as they open, messages go to
// standard error, and once started the main window is written to a PNG file and closed.
// SIGTERM, SIGINT and SIGHUP close it without questions. Exit status: 0 after a normal end, 1 when
// the start-up ended the program or a stop signal came during it (once its box or dialog has
// closed), 2 for a wrong command line.
#include "platform/log/box/message_box_log.h"
#include "platform/paths/paths.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/window_picture.h"
#include "simulator/ui/main_frame.h"
#include "simulator/ui/nexlo_icons.h"
#include "simulator/ui/nexlo_program.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    QApplication::setApplicationName("Nexlo");
    QApplication::setWindowIcon(dcs::simulator::nexloIcon());
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();

    std::optional<std::string> picture;
    std::vector<std::string> words;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--picture") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "usage: Nexlo [--picture <file.png>] [<table.rst>] [<instance>]\n");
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
        log = std::make_unique<dcs::MessageBoxLog>(nullptr, "Nexlo");
    dcs::simulator::NexloOptions options;
    options.unattended = picture.has_value();
    dcs::simulator::NexloProgram nexlo(dcs::programFolder(), *log, options);

    // SIGTERM, SIGINT, SIGHUP: the close without questions; during the start-up its open box or
    // dialog ends, those after it return at once, and the program ends after it.
    dcs::ui::StartupStop stop([&nexlo](int) { nexlo.MainFrame()->closeWithoutQuestions(); });
    if (!nexlo.InitInstance(words))
        return 1;
    dcs::simulator::CMainFrame* frame = nexlo.MainFrame();
    if (stop.stopSignal() != 0) {
        frame->closeWithoutQuestions();
        return 1;
    }
    stop.started();
    if (auto* box = dynamic_cast<dcs::MessageBoxLog*>(log.get()))
        box->setParent(frame);

    int status = 0;
    if (picture) {
        QTimer::singleShot(500, frame, [frame, &picture, &status] {
            if (dcs::ui::windowPicture(*frame).save(QString::fromStdString(*picture))) {
                std::printf("Nexlo: %zu relations, main window written to %s\n",
                            frame->session().doc().m_listRelation.GetCount(), picture->c_str());
                std::fflush(stdout);
            } else {
                std::fprintf(stderr, "Nexlo: cannot write %s\n", picture->c_str());
                status = 1;
            }
            frame->closeWithoutQuestions();
        });
    }
    const int loop = stop.exec();
    return status ? status : loop;
}
