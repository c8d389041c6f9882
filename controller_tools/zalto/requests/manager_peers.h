// The peers that may send requests to the manager: the requests start and stop controllers and
// delete their state files, so only loopback, this host's own addresses, the addresses of
// "Zalto.txt" in the program folder (the simulator host and the controller host), the engineering
// and operator stations of the point database (on networks A and B) and the addresses of the
// setting DCS_MANAGER_PEERS are served.
#pragma once

#include "platform/archive/archive_file.h"
#include "platform/log/log.h"
#include "platform/peers/peer_filter.h"

#include <filesystem>
#include <string_view>

namespace dcs::zalto {

// A point database that cannot be taken (missing, damaged, written while it is read) allows no
// operator station; `log` is told so once, with the loader's reason and the file's name, as it is
// told of a word of `extraSetting` that is no address. `chunkRead` is called after each chunk of
// the database read (a test changes the file there).
PeerFilter managerPeerFilter(const std::filesystem::path& programFolder, const std::filesystem::path& databaseFile,
                             std::string_view extraSetting, Log& log, const ChunkReadHook& chunkRead = {});

} // namespace dcs::zalto
