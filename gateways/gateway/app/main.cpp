// Gateway, the Modbus RTU master of the turbine-control slave.
//
//   Gateway
//
// Runs minimized. Every 6 s it reads the AM registers named in "\project\DEHI.txt" from the slave on
// serial line COM1 (the device in $DCS_COM1, default /dev/ttyS0) and hands their values to the
// launcher as "FR77"; after each answered read it writes the AI, RT and TC values named in
// "\project\DEHO.txt" into the slave once a second. Ends from its menu, or on SIGTERM, SIGINT or
// SIGHUP; exit status 0, or 1 when its window cannot be made.
#include "gateways/gateway/ui/about_dlg.h"
#include "gateways/gateway/ui/gateway_app.h"
#include "gateways/gateway/ui/ui_text.h"
#include "platform/log/box/message_box_log.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1) {
        std::fprintf(stderr, "usage: Gateway\n");
        return 2;
    }
    dcs::ui::installQtTranslations();
    QApplication::setApplicationName(dcs::gateway::QText(dcs::gateway::kAppName));
    QApplication::setWindowIcon(dcs::gateway::ProgramIcon());

    dcs::MessageBoxLog log(nullptr, std::string(dcs::gateway::kAppName));
    dcs::StreamLog lines;
    dcs::gateway::CGatewayApp gateway(log, lines);
    if (!gateway.InitInstance())
        return 1;
    dcs::gateway::CMainFrame* frame = gateway.MainFrame();
    log.setParent(frame);
    const auto stop = dcs::ui::installOrderlyStop([frame](int) { frame->close(); });
    return QApplication::exec();
}
