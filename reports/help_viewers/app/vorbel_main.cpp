// Vorbel, the help viewer of the database program.
//
//   Vorbel
//
// Runs hidden without a task-bar entry; whenever it is activated (a second start activates the
// running copy and ends) it opens the page of "KR7700系统数据库组态软件帮助/" in the program folder
// that the registry value "HelpID" (software\Local KR7700 DCS\DateBase\Initialization\) names.
// SIGTERM, SIGINT or SIGHUP end it.
#include "platform/log/box/message_box_log.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"
#include "reports/help_viewers/app/vorbel_frame.h"
#include "reports/help_viewers/core/help_viewer_texts.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    if (argc > 1) {
        std::fprintf(stderr, "usage: Vorbel\n");
        return 2;
    }
    const std::string name(dcs::help_viewers::kVorbelApp);
    QApplication::setApplicationName(QString::fromStdString(name));
    // The help window may close; the program lives on hidden until its frame closes.
    QApplication::setQuitOnLastWindowClosed(false);
    dcs::MessageBoxLog log(nullptr, name);
    dcs::help_viewers::vorbel::CVorbelApp viewer(log);
    if (!viewer.InitInstance())
        return 0;
    auto* frame = viewer.MainFrame();
    QObject::connect(frame, &QObject::destroyed, &app, &QCoreApplication::quit);
    const auto stop = dcs::ui::installOrderlyStop([frame = QPointer<QWidget>(frame)](int) {
        if (frame)
            frame->close();
    });
    return QApplication::exec();
}
