// What PelmonB's pop-up picture windows reach of their station: the station data that the main
// frame keeps current (point lists, status records, block tables, operator and rights), the
// program folder whose "Project\Graph" holds the window files, the connections, clock and log
// that every window's command road shares, and the design extent of the start-up layout.
#pragma once

#include "platform/draw/geometry.h"
#include "platform/log/log.h"
#include "station/pelmonb/commands/pelmon_commands.h"
#include "station/pelmonb/core/pelmon_station.h"

#include <filesystem>

namespace dcs::station::pelmonb {

struct PelmonPopupServices {
    PelmonStation& station;
    std::filesystem::path programFolder;
    PelmonCommandServices commands;
    // "RANGE1" of the start-up layout, by which the objects' fonts take their widths as in the
    // picture views; (0, 0) leaves them at their natural widths.
    CPoint designExtent{};

    // program folder + "\Project\Graph".
    std::filesystem::path PictureFolder() const { return programFolder / "Project" / "Graph"; }
    Log& log() const { return commands.log; }
};

} // namespace dcs::station::pelmonb
