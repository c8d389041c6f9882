// Graphic, the graphics editor of the operator pictures.
//
//   Graphic [--picture <file.png>] [picture files...]
//
// The working folder is the current folder: pictures lie in its "Project/Graph". Picture files
// named on the command line are opened, else a new picture. --picture writes a picture of the
// main window once it has started and then closes it (for runs without a display, with
// QT_QPA_PLATFORM=offscreen; no tip of the day then). SIGTERM, SIGINT and SIGHUP close it without
// questions. Exit status: 0 after a normal end or when a running Graphic was brought to the front
// instead, 1 when the start-up failed or was stopped, 2 for a wrong command line.
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/ui/about_dlg.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/main_frame.h"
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

namespace {

int usage()
{
    std::fprintf(stderr, "usage: Graphic [--picture <file.png>] [picture files...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    QApplication::setApplicationName(dcs::graphics::kAppName);
    QApplication::setWindowIcon(dcs::graphics::GraphicIcon());
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();

    std::optional<std::string> picture;
    QStringList files;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--picture" && i + 1 < args.size())
            picture = args[++i].toStdString();
        else if (args[i].startsWith("--"))
            return usage();
        else
            files << args[i];
    }

    dcs::MessageBoxLog log(nullptr, dcs::graphics::kAppName);
    dcs::graphics::CGraphicApp graphic(log);
    // A stop signal during the start-up ends the box in hand and then the program; after it, it
    // closes the editor without questions.
    dcs::ui::StartupStop stop([&graphic](int) {
        graphic.MainFrame()->CloseWithoutQuestions();
        QApplication::exit(0); // also ends a dialog that is open
    });
    if (!graphic.InitInstance(files))
        return graphic.end() == dcs::graphics::CGraphicApp::End::AnotherInstance ? 0 : 1;
    if (stop.stopSignal() != 0)
        return 1; // stopped during the start-up (a message box of it ended): nothing changed yet
    stop.started();
    dcs::graphics::CMainFrame* frame = graphic.MainFrame();
    log.setParent(frame);

    int status = 0;
    if (picture) {
        QTimer::singleShot(500, frame, [frame, &picture, &status] {
            if (dcs::ui::windowPicture(*frame).save(QString::fromStdString(*picture))) {
                std::printf("Graphic: main window written to %s\n", picture->c_str());
            } else {
                std::fprintf(stderr, "Graphic: cannot write %s\n", picture->c_str());
                status = 1;
            }
            frame->CloseWithoutQuestions();
        });
    } else {
        QTimer::singleShot(0, frame, [&graphic] { graphic.ShowTipOfTheDay(); });
    }
    const int loop = stop.exec();
    return status ? status : loop;
}
