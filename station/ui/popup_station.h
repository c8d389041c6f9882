// What a pop-up picture window reaches of its station: the point lists and tables its ticks read,
// the point records its point information shows, the station-wide display switches, the command
// road's station (rights, hold values, delivery), the log for a picture it cannot read, and where
// its setting pad reads the current value.
#pragma once

#include "station/commands/command_road.h"
#include "station/commands/keypad_current_value.h"
#include "station/core/station_points.h"
#include "station/objects/station_display.h"

#include <filesystem>

namespace dcs::station::ui {

struct PopupStation {
    const StationPoints* points = nullptr;
    const StationTables* tables = nullptr;
    const PointDatabase* database = nullptr;
    StationDisplay* display = nullptr;
    commands::CommandStation* commands = nullptr;
    Log* log = nullptr;
    std::filesystem::path programFolder;

    // program folder + "\Project\Graph".
    std::filesystem::path PictureFolder() const;
    // Where the setting pad's current value is read.
    commands::CurrentValueSources CurrentValues() const { return {programFolder, points, tables}; }
};

} // namespace dcs::station::ui
