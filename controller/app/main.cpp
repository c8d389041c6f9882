// The controller process of one process station: "test  <station>". It loads the station, then
// scans every 500 ms until it is ended. Signals: SIGUSR1 is the stop command (scans and input
// receiving end, the process stays); SIGTERM, SIGINT and SIGHUP end the process in order. An error
// that ends its scan or send thread is logged and ends the process in order with status 3.
//
// Its log lines go to the working folder, ZALTO/test_<station>.log, a file bounded by the setting
// DCS_LOG_MAX_BYTES (the lines before it in test_<station>.log.1), so that a flood of refused
// frames cannot fill the disk. A command line without a station, or a log file that cannot be
// written, leaves the log on standard error.
#include "controller/commands/command_services.h"
#include "controller/load/settings_reader.h"
#include "controller/load/startup.h"
#include "controller/runtime/controller.h"
#include "platform/log/bounded_file_log.h"
#include "platform/log/log.h"
#include "platform/paths/paths.h"
#include "platform/service/service.h"
#include "platform/settings/settings.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

std::unique_ptr<dcs::Log> openLog(const std::filesystem::path& programFolder, std::string_view commandLine)
{
    dcs::controller::ControllerSettings s;
    try {
        s = dcs::controller::makeSettings(programFolder, commandLine);
    } catch (const std::exception&) {
        return std::make_unique<dcs::StreamLog>(); // start-up refuses the command line and says why
    }
    std::error_code ec;
    std::filesystem::create_directories(s.workingFolder, ec);
    const std::filesystem::path file = s.workingFolder / ("test_" + s.stationText + ".log");
    if (auto log = dcs::BoundedFileLog::open(file, dcs::settings::logMaxBytes())) {
        std::cerr << "test " << s.stationText << ": log lines go to " << file.string() << std::endl;
        return log;
    }
    auto log = std::make_unique<dcs::StreamLog>();
    log->message("log file " + file.string() + " cannot be written: the log goes to standard error");
    return log;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace dcs::controller;
    // Taken before any thread starts: every thread inherits the signal mask.
    const dcs::ServiceSignals signals;

    const std::filesystem::path programFolder = dcs::programFolder();
    const std::string commandLine = commandLineText(argc, argv);
    const std::unique_ptr<dcs::Log> log = openLog(programFolder, commandLine);
    LoadedController loaded;
    if (const int status = runStartup(programFolder, commandLine, *log, std::cout, &loaded); status != 0)
        return status;

    // Command port, input receiver and reply lines; they outlive the controller's threads.
    CommandServices services;
    ControllerOptions options;
    options.scanPriority = dcs::settings::scanPriority();
    // An error that ends the scan or send thread ends the process as SIGTERM does, with its status
    // (also when SIGTERM was ignored as it started).
    options.onFatal = [] { dcs::ServiceSignals::requestStop(); };
    Controller controller(std::move(loaded), *log, std::cout, services.hooks(), options);
    controller.start();
    signals.waitForStop([&controller] { controller.stopCommand(); });
    controller.shutdown();
    return controller.failed() ? kExitThreadFailed : 0;
}
