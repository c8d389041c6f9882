// Start-up of the controller process up to loaded tables: settings, Zalto.txt, working folder,
// private copies of the run file and the station database, then the two loaders.
#pragma once

#include "controller/tables/block_tables.h"
#include "controller/tables/point_tables.h"
#include "controller/tables/settings.h"
#include "platform/log/log.h"

#include <filesystem>
#include <ostream>
#include <string_view>

namespace dcs::controller {

struct LoadedController {
    ControllerSettings settings;
    PointTables points;
    BlockTables blocks;
};

// Throws LoadError when the process must end; its exitStatus() is the status to end with.
LoadedController startController(const std::filesystem::path& programFolder, std::string_view commandLine,
                                 Log& log, std::ostream& trace);

// startController for a process main: returns 0 after a successful start, else logs the failure
// and returns the exit status.
int runStartup(const std::filesystem::path& programFolder, std::string_view commandLine, Log& log,
               std::ostream& trace, LoadedController* loaded = nullptr);

} // namespace dcs::controller
