#include "controller/load/startup.h"

#include "controller/load/load_error.h"
#include "platform/log/log.h"
#include "controller/load/run_file_loader.h"
#include "controller/load/settings_reader.h"
#include "controller/load/station_database.h"

namespace dcs::controller {

LoadedController startController(const std::filesystem::path& programFolder, std::string_view commandLine,
                                  Log& log, std::ostream& trace)
{
    LoadedController c;
    c.settings = makeSettings(programFolder, commandLine);
    createWorkingFolder(c.settings);
    readAddressFile(c.settings, log);
    copyProjectFiles(c.settings, log);
    c.points = loadStationDatabase(c.settings.databaseCopy, c.settings.workingFolder, trace);
    c.blocks = loadControlProgram(c.settings.runFileCopy, c.settings.workingFolder, trace);
    return c;
}

int runStartup(const std::filesystem::path& programFolder, std::string_view commandLine, Log& log,
               std::ostream& trace, LoadedController* loaded)
{
    try {
        LoadedController c = startController(programFolder, commandLine, log, trace);
        if (loaded)
            *loaded = std::move(c);
        return 0;
    } catch (const LoadError& e) {
        log.message(e.what());
        return e.exitStatus();
    }
}

} // namespace dcs::controller
