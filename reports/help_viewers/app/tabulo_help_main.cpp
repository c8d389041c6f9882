// TabuloHelp, the report program's help viewer.
//
//   TabuloHelp
//
// Runs hidden; the registered message "GetHTMLHelp" (broadcast by the report program, the topic in
// lParam) opens that topic's page of "TabuloHelp/" in the program folder in its help window. A
// second start leaves the running copy hidden and ends. SIGTERM, SIGINT or SIGHUP end it.
#include "platform/log/box/message_box_log.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"
#include "reports/help_viewers/app/tabulo_help_frame.h"
#include "reports/help_viewers/core/help_viewer_texts.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    if (argc > 1) {
        std::fprintf(stderr, "usage: TabuloHelp\n");
        return 2;
    }
    const std::string name(dcs::help_viewers::kTabuloHelpApp);
    QApplication::setApplicationName(QString::fromStdString(name));
    // The help window may close; the program lives on hidden until its frame closes.
    QApplication::setQuitOnLastWindowClosed(false);
    dcs::MessageBoxLog log(nullptr, name);
    dcs::help_viewers::tabulo_help::CTabuloHelpApp viewer(log);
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
