// The controller process of one process station: "test  <station>". It loads the station, then
// scans every 500 ms until it is ended. Signals: SIGUSR1 is the stop command (scans and input
// receiving end, the process stays); SIGTERM and SIGINT end the process in order.
#include "controller/command_services.h"
#include "controller/controller.h"
#include "controller/log.h"
#include "controller/settings.h"
#include "controller/startup.h"
#include "platform/paths.h"

#include <csignal>
#include <iostream>
#include <pthread.h>

int main(int argc, char** argv)
{
    using namespace dcs::controller;
    // The signals are taken by sigwait below; every thread started from here inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    Log log;
    const std::string commandLine = commandLineText(argc, argv);
    LoadedController loaded;
    if (const int status = runStartup(dcs::programFolder(), commandLine, log, std::cout, &loaded); status != 0)
        return status;

    // Command port, input receiver and reply lines; they outlive the controller's threads.
    CommandServices services;
    ControllerOptions options;
    options.scanPriority = scanPriorityFromEnvironment();
    Controller controller(std::move(loaded), log, std::cout, services.hooks(), options);
    controller.start();
    while (true) {
        int sig = 0;
        if (sigwait(&signals, &sig) != 0)
            continue;
        if (sig == SIGUSR1) {
            controller.stopCommand();
            continue;
        }
        break;
    }
    controller.shutdown();
    return 0;
}
