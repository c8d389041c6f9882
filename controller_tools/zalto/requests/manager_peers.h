// The peers that may send requests to the manager: the requests start and stop controllers and
// delete their state files, so only loopback, this host's own addresses, the addresses of
// "Zalto.txt" in the program folder (the simulator host and the controller host), the engineering
// and operator stations of the point database (on networks A and B) and the addresses of the
// setting DCS_MANAGER_PEERS are served.
#pragma once

#include "platform/log/log.h"
#include "platform/peers/peer_filter.h"

#include <filesystem>
#include <string_view>

namespace dcs::zalto {

PeerFilter managerPeerFilter(const std::filesystem::path& programFolder, const std::filesystem::path& databaseFile,
                             std::string_view extraSetting, Log& log);

} // namespace dcs::zalto
