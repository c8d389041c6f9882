// The current value that the setting pad shows beside the value to be set: the live value of the
// point that the keypad's target output drives in the station's controller (the run file names
// it), in the format of the picture's numeric display of that point. Where no live value can be
// had it says so (kNoCurrentValue) instead of showing a number the output does not have.
#pragma once

#include "graphics/model/clickable.h"
#include "graphics/model/object_list.h"
#include "station/core/station_points.h"
#include "station/core/station_tables.h"

#include <filesystem>
#include <string>

namespace dcs::station::commands {

// The format of the pad's value where the picture shows the point nowhere.
inline constexpr const char* kCurrentValueFormat = "%.2f";

struct CurrentValueSources {
    std::filesystem::path programFolder; // the run files below it
    const StationPoints* points = nullptr;
    const StationTables* tables = nullptr;
};

// The text for the keypad target `keypad`, its number formatted as the first numeric display of
// `picture` bound to the point shows it (blanks around it dropped), else by kCurrentValueFormat.
// kNoCurrentValue when the selector names no target, the run file names no point for its output,
// the station's point lists hold no such point, the last refresh found no record of the point in
// its live-value area (not mapped, or not yet written) or the station is off line.
std::string KeypadCurrentValue(const CurrentValueSources& sources, const graphics::KeypadBlock& keypad,
                               const graphics::DrawObjectList& picture);

} // namespace dcs::station::commands
