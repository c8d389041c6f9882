// The controller process of one process station: "test  <station>". It loads the station, then
// scans every 500 ms until it is ended. Signals: SIGUSR1 is the stop command (scans and input
// receiving end, the process stays); SIGTERM and SIGINT end the process in order.
#include "controller/commands/command_services.h"
#include "controller/runtime/controller.h"
#include "platform/log/log.h"
#include "controller/load/settings_reader.h"
#include "controller/load/startup.h"
#include "platform/paths/paths.h"
#include "platform/service/service.h"
#include "platform/settings/settings.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace dcs::controller;
    // Taken before any thread starts: every thread inherits the signal mask.
    const dcs::ServiceSignals signals;

    dcs::StreamLog log;
    const std::string commandLine = commandLineText(argc, argv);
    LoadedController loaded;
    if (const int status = runStartup(dcs::programFolder(), commandLine, log, std::cout, &loaded); status != 0)
        return status;

    // Command port, input receiver and reply lines; they outlive the controller's threads.
    CommandServices services;
    ControllerOptions options;
    options.scanPriority = dcs::settings::scanPriority();
    Controller controller(std::move(loaded), log, std::cout, services.hooks(), options);
    controller.start();
    signals.waitForStop([&controller] { controller.stopCommand(); });
    controller.shutdown();
    return 0;
}
