// Zentoc, the controller configuration tool: configures a hardware controller over FTP from the
// files in "DPU" below the current folder, then ends. The controller's login comes from the
// settings DCS_DPU_FTP_USER and DCS_DPU_FTP_PASSWORD. SIGTERM, SIGINT and SIGHUP close it as
// "取消" does. Exit status 0.
#include "controller_tools/zentoc/ui/zentoc_dialog.h"
#include "platform/log/box/message_box_log.h"
#include "platform/settings/settings.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"

#include <QApplication>

#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    QApplication::setApplicationName("Zentoc");
    dcs::MessageBoxLog log(nullptr, "Zentoc");
    dcs::zentoc::ZentocOptions options;
    std::error_code ec;
    options.folder = std::filesystem::current_path(ec); // empty when it cannot be read
    options.login = {dcs::settings::dpuFtpUser(), dcs::settings::dpuFtpPassword()};
    dcs::zentoc::ZentocDialog dialog(options, log);
    log.setParent(&dialog);
    // SIGTERM, SIGINT and SIGHUP close it as "取消" does, also from inside one of its message boxes.
    dcs::ui::StartupStop stop([&dialog](int) {
        dialog.reject();
        QCoreApplication::exit(0); // also the loop of a box that is open
    });
    stop.started(); // its start shows no box
    dialog.exec();
    stop.takeStopAfterLoop(); // one that came while a box of the dialog was open
    return 0;
}
