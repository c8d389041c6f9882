// The standby controller's network map: the partner's map followed by the new controller's own
// map, joined in the program into "\DPU\netmap" below the working folder.
#pragma once

#include "platform/log/log.h"

#include <filesystem>

namespace dcs::zentoc {

// Joins "\DPU\netmap.1" (station below 50) or "\DPU\netmap.2" (above 50) and "\DPU\netmap.dpu"
// into "\DPU\netmap", replacing an older one whole. When either part cannot be read or the map
// cannot be written, shows "找不到" + the map's path, leaves an older map as it was and fails.
bool mergeNetmapFiles(const std::filesystem::path& folder, int station, Log& log);

} // namespace dcs::zentoc
