// Gateway, the Modbus RTU master of the turbine-control slave.
//
//   Gateway
//
// Runs minimized. Every 6 s it reads the AM registers named in "\project\DEHI.txt" from the slave on
// serial line COM1 (the device in $DCS_COM1, default /dev/ttyS0) and hands their values to the
// launcher as "FR77"; after each answered read it writes the AI, RT and TC values named in
// "\project\DEHO.txt" into the slave once a second. Ends from its menu, or on SIGTERM, SIGINT or
// SIGHUP; exit status 0, or 1 when its window cannot be made or one of those signals came during
// its start-up (a message box of it open, once the box has closed).
#include "gateways/gateway/ui/about_dlg.h"
#include "gateways/gateway/ui/gateway_app.h"
#include "gateways/gateway/ui/ui_text.h"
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
        std::fprintf(stderr, "usage: Gateway\n");
        return 2;
    }
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    QApplication::setApplicationName(dcs::gateway::QText(dcs::gateway::kAppName));
    QApplication::setWindowIcon(dcs::gateway::ProgramIcon());

    dcs::MessageBoxLog log(nullptr, std::string(dcs::gateway::kAppName));
    dcs::StreamLog lines;
    dcs::gateway::CGatewayApp gateway(log, lines);
    // The start-up ends once the view's first update (no point database, no serial line: a box)
    // has returned; a stop during it ends the loop below with status 1.
    dcs::ui::StartupStop stop([&gateway](int) { gateway.MainFrame()->close(); });
    if (!gateway.InitInstance([&stop] { stop.started(); }))
        return 1;
    log.setParent(gateway.MainFrame());
    return stop.exec();
}
