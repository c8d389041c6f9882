// Graphic's program-wide values: what the open command last read (seeding the button tool), and the
// project's point database in the twelve program-wide point lists with the table of station numbers,
// loaded anew whenever a picture window opens.
#pragma once

#include "platform/log/log.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dcs::graphics {

// File name, with extension, of the picture last opened with the open command, its level and its
// parent picture.
extern std::string g_lastPictureFile;
extern std::int32_t g_currentLevel;
extern std::string g_currentParentName;

// The station number of each process-station record of the point database, in list order; the
// station choosers offer these.
extern std::vector<std::int32_t> g_stationNumbers;

// Loads g_workingFolder + "\Project\Database\Rdb_e.rdb" into the program's point lists (replacing
// what they held) and g_stationNumbers. A missing file leaves both empty without a message; a
// damaged one is told and leaves them empty.
void LoadProjectPoints(Log& log);

} // namespace dcs::graphics
