// Turvel, the operator station.
//
//   Turvel
//
// Shows the station's start picture (program folder: $DCS_HOME, else the folder of the
// executable; "conf.txt" names the pictures) animated from the live-value areas, over the screens
// side by side, and receives pictures downloaded from the graphics editor on TCP 2667. Needs the
// launcher Ignivo; a second start brings the running one to the front. Ends with the frame's
// close box, SIGTERM or SIGINT.
#include "platform/log/box/message_box_log.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"
#include "station/turvel/pelmon_app.h"
#include "station/turvel/turvel_texts.h"
#include "station/turvel/view_popup_actions.h"

#include <QApplication>
#include <QPointer>

#include <memory>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    QApplication::setApplicationName(dcs::station::QText(dcs::station::kAppName));

    dcs::MessageBoxLog boxes(nullptr, std::string(dcs::station::kFrameTitle));
    dcs::StreamLog lines;
    dcs::station::CPelmonApp turvel(boxes, lines);
    turvel.SetViewActions(std::make_unique<dcs::station::TurvelViewActions>());
    if (!turvel.InitInstance())
        return 0;
    dcs::station::CMainFrame* frame = turvel.MainFrame();
    QObject::connect(frame, &QObject::destroyed, &app, &QCoreApplication::quit);
    const auto stop = dcs::ui::installOrderlyStop([frame = QPointer<QWidget>(frame)](int) {
        if (frame)
            frame->close();
    });
    return QApplication::exec();
}
