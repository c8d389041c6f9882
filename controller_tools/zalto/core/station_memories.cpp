// Creating the stations' shared memories.
#include "controller_tools/zalto/core/station_memories.h"

#include <cstring>
#include <string_view>

namespace dcs::zalto {

std::string stationMemoryName(std::int32_t station) { return "ZALTO_SHAREMEM" + std::to_string(station); }

std::vector<SharedMemory> createStationMemories(const std::vector<std::int32_t>& stations, Log& log)
{
    std::vector<SharedMemory> memories;
    for (const std::int32_t n : stations) {
        try {
            SharedMemory memory = SharedMemory::createOrOpen(stationMemoryName(n), kStationMemorySize);
            // An area left by an earlier run keeps its bytes: the head is cleared every time.
            std::memset(memory.data(), 0, 8);
            memories.push_back(std::move(memory));
        } catch (const ShmError& e) {
            const bool mapping = std::string_view(e.what()).starts_with("cannot map");
            log.Show({mapping ? "mapviewofile failed" : "Create File Mapping Failed", {}, MessageKind::Warning});
        }
    }
    return memories;
}

} // namespace dcs::zalto
