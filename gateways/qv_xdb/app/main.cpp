// qv_xdb, the point server of a station for outside systems.
//
//   qv_xdb
//
// Reads ".\Gateway.ini" and ".\IMlist1.ini".."IMlist4.ini" and the point database from the program
// folder, needs the launcher, then serves "RD ", "WR " and "EXT" requests on its TCP servers (port
// 6688 on 127.0.0.1 unless configured), hands written values to the launcher as "FR77" and
// broadcasts flagged ones on UDP 2671; the serial driver "libBrimlo.so" in the program folder feeds
// register blocks when it is there. Lives in the notification area. Ends from its menu after a
// question, or on SIGTERM, SIGINT or SIGHUP; exit status 0, or 1 when it could not start or one of
// those signals came during its start-up (a message box of it open, once the box has closed).
#include "gateways/qv_xdb/ui/about_dlg.h"
#include "gateways/qv_xdb/ui/qv_xdb_app.h"
#include "gateways/qv_xdb/ui/ui_text.h"
#include "platform/log/box/message_box_log.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    if (argc > 1) {
        std::fprintf(stderr, "usage: qv_xdb\n");
        return 2;
    }
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    QApplication::setApplicationName(dcs::qvxdb::QText(dcs::qvxdb::kTitle));
    QApplication::setWindowIcon(dcs::qvxdb::ProgramIcon());
    // Without a notification area the frame is the only way back: it must not end the program
    // when it hides.
    QApplication::setQuitOnLastWindowClosed(false);

    dcs::MessageBoxLog boxes(nullptr, std::string(dcs::qvxdb::kTitle));
    dcs::StreamLog lines;
    dcs::qvxdb::CQv_xdbApp qvxdb(boxes, lines);
    dcs::ui::StartupStop stop([&qvxdb](int) {
        qvxdb.MainFrame()->Shutdown();
        QApplication::quit();
    });
    const bool started = qvxdb.InitInstance();
    if (stop.stopSignal() != 0)
        return 1; // stopped during the start-up (a message box of it ended)
    if (!started)
        return qvxdb.ActivatedRunningCopy() ? 0 : 1;
    stop.started();
    dcs::qvxdb::CMainFrame* frame = qvxdb.MainFrame();
    boxes.setParent(frame);
    QObject::connect(frame, &dcs::qvxdb::CMainFrame::closed, &app, &QApplication::quit);
    return stop.exec();
}
