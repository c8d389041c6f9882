// The stations' small shared memories "ZALTO_SHAREMEM<n>": 4000 bytes each, the first two 32-bit
// integers set to 0 at the manager's start, kept open as long as the manager runs.
#pragma once

#include "platform/log/log.h"
#include "platform/shm/shm.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dcs::zalto {

inline constexpr std::size_t kStationMemorySize = 4000;

// "ZALTO_SHAREMEM" + the station number in decimal without leading zeros.
std::string stationMemoryName(std::int32_t station);

// Creates (or opens) the memory of each station in list order and clears its head. A memory that
// cannot be created shows "Create File Mapping Failed", one that cannot be mapped "mapviewofile
// failed"; either way the next station follows. The memories stay open while the result lives.
std::vector<SharedMemory> createStationMemories(const std::vector<std::int32_t>& stations, Log& log);

} // namespace dcs::zalto
