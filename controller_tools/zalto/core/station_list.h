// The process stations of the project's point database as the manager reads them: the header as far
// as the station count, then the process-station list, nothing after it.
#pragma once

#include "platform/archive/archive_file.h"
#include "platform/bytes/bytes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dcs::zalto {

struct StationList {
    enum class Status {
        Read,
        CannotOpen, // missing or unreadable
        Damaged,    // the header or the list is damaged; `error` says where
        Changed,    // written while it was read; `error` tells the user so, naming it
    };
    Status status = Status::CannotOpen;
    // The numbers of the first records of the list, as many as the header's station count says
    // (no more than the list holds), in list order.
    std::vector<std::int32_t> stations;
    std::string error;
};

// "Project\Database\RDB_E.rdb" below `folder`, folders and name matched without regard to case.
std::filesystem::path stationListFile(const std::filesystem::path& folder);

// Read a chunk at a time (`chunkRead` is called after each); a file written meanwhile is refused.
StationList readProcessStations(const std::filesystem::path& file, const ChunkReadHook& chunkRead = {});
StationList readProcessStations(ByteView data, const std::string& fileName);

} // namespace dcs::zalto
