// What PelmonB's pop-up picture windows reach of their station: the station data that the main
// frame keeps current (point lists, status records, block tables, operator and rights), the
// program folder whose "Project\Graph" holds the window files, and the connections, clock and log
// that every window's command road shares.
#pragma once

#include "platform/log/log.h"
#include "station/pelmonb/commands/pelmon_commands.h"
#include "station/pelmonb/core/pelmon_station.h"

#include <filesystem>

namespace dcs::station::pelmonb {

struct PelmonPopupServices {
    PelmonStation& station;
    std::filesystem::path programFolder;
    PelmonCommandServices commands;

    // program folder + "\Project\Graph".
    std::filesystem::path PictureFolder() const { return programFolder / "Project" / "Graph"; }
    Log& log() const { return commands.log; }
};

} // namespace dcs::station::pelmonb
