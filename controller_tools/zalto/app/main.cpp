// Zalto, the controller manager: starts and stops the controller processes of the process stations
// and serves the remote requests on TCP 6351. The point database is read below the current folder;
// the controllers `test`, the state-file folders "ZALTO\IC" and "ZALTO\Snap" and "Zalto.txt" are
// those of the program folder. SIGTERM, SIGINT and SIGHUP stop the started controllers, then the
// manager ends with status 0; during a message box of its start-up (its port taken, the point
// database missing) they end it with status 1 once the box has closed.
#include "controller_tools/zalto/core/one_box_log.h"
#include "controller_tools/zalto/core/station_list.h"
#include "controller_tools/zalto/core/station_manager.h"
#include "controller_tools/zalto/core/station_messages.h"
#include "controller_tools/zalto/requests/manager_peers.h"
#include "controller_tools/zalto/requests/remote_request.h"
#include "controller_tools/zalto/requests/request_handler.h"
#include "controller_tools/zalto/requests/request_queue.h"
#include "controller_tools/zalto/requests/request_server.h"
#include "controller_tools/zalto/ui/request_delivery.h"
#include "controller_tools/zalto/ui/zalto_dialog.h"
#include "platform/log/box/message_box_log.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"

#include <QApplication>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

int main(int argc, char** argv)
{
    using namespace dcs::zalto;
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    QApplication::setApplicationName("Zalto");
    dcs::MessageBoxLog boxes(nullptr, "Zalto");
    // A stop request during the start-up (a message box of it open) ends it with status 1; once the
    // dialog runs, it closes as "退  出" does after its question, also from inside a message box.
    std::function<void()> closeOnStop;
    dcs::ui::StartupStop stop([&closeOnStop](int) { closeOnStop(); });

    std::optional<dcs::TcpListener> listener;
    try {
        listener = listenForRequests(kRequestPort);
    } catch (const dcs::NetError& e) {
        // A second manager finds the port taken: the system's text for that, and the end.
        const bool listening = std::string_view(e.what()).starts_with("cannot listen");
        boxes.Show({listening ? kListenFailed : e.what(), {}, dcs::MessageKind::Warning});
        return stop.stopSignal() != 0 ? 1 : 0;
    }

    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    const std::filesystem::path programFolder = dcs::programFolder();
    ManagerOptions options;
    options.controllerProgram =
        findControllerProgram(programFolder, QCoreApplication::applicationDirPath().toStdString());

    // Requests are acted on in the window thread, one at a time, also while one of the manager's
    // message boxes is open; a message that comes while one is open is a line on standard error.
    dcs::StreamLog requestLog;
    std::optional<RequestHandler> handler;
    RequestQueue queue([&handler](dcs::ByteView received) { handler->handle(received); }, wakeWindowThread(app),
                       requestLog);
    OneBoxLog log(boxes, requestLog);
    handler.emplace(programFolder, log);
    ZaltoDialog dialog(log, options);
    boxes.setParent(&dialog);
    const RequestServer server(
        std::move(*listener),
        managerPeerFilter(programFolder, stationListFile(folder), dcs::settings::managerPeers(), requestLog),
        requestLog, [&queue](dcs::Bytes received) { queue.push(std::move(received)); });
    closeOnStop = [&queue, &dialog] {
        queue.stop();
        dialog.closeOnStopRequest();
        QCoreApplication::exit(0);
    };
    if (dialog.initialize(folder))
        handler->registerStations(&dialog.stations());
    if (stop.stopSignal() != 0) {
        closeOnStop();
        return 1;
    }
    stop.started();
    dialog.exec();
    stop.takeStopAfterLoop(); // one that came while a box of the dialog was open
    return 0;
}
