// Kalq, the boiler combustion guidance display.
//
//   Kalq
//
// Shows the air velocity and coal-powder concentration of the sixteen primary-air pipes worked out
// from the shared area "DDEOName" and hands them to the launcher as "KR77" once a second. It ends
// when the exit dialog takes a right password, or without asking on SIGTERM, SIGINT or SIGHUP and
// when it restarts itself after twelve hours. Exit status 0, or 1 when its window cannot be made or
// a stop signal came during its start-up (a message box of it open, once the box has closed).
#include "combustion/core/kalq_texts.h"
#include "combustion/ui/kalq_app.h"
#include "combustion/ui/kalq_icons.h"
#include "combustion/ui/ui_text.h"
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
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    if (argc > 1) {
        std::fprintf(stderr, "usage: Kalq\n");
        return 2;
    }
    QApplication::setApplicationName(dcs::combustion::QText(dcs::combustion::kAppName));
    QApplication::setWindowIcon(dcs::combustion::ProgramIcon());

    dcs::MessageBoxLog log(nullptr, std::string(dcs::combustion::kAppName));
    dcs::StreamLog lines;
    dcs::combustion::CKalqApp kalq(log, lines);
    dcs::ui::StartupStop stop([&kalq](int) { kalq.MainFrame()->CloseWithoutAsking(); });
    if (!kalq.InitInstance())
        return 1;
    dcs::combustion::CMainFrame* frame = kalq.MainFrame();
    if (stop.stopSignal() != 0) {
        frame->CloseWithoutAsking(); // stopped during the start-up (a message box of it ended)
        return 1;
    }
    stop.started();
    log.setParent(frame);
    const int status = stop.exec();
    if (frame->ClosePending())
        frame->CloseWithoutAsking(); // the restart came while a dialog was open
    return status;
}
