// Reading the station and network state area ("NSShareMapping") that another program publishes
// (layout and walk: protocol/network_state_area.h): one block per station of the station list, in
// list order, whose words 0..8 Nexlo takes as the station number, the station value, the second
// value, the address number, network A and B alive, online, and the partner's network A and B
// alive.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/network_state_area.h"

#include <cstdint>
#include <functional>
#include <span>

namespace dcs::simulator {

struct NetworkStateBlock {
    std::int32_t station = 0;
    std::int32_t value = 0;
    std::int32_t secondValue = 0;
    std::int32_t addressNumber = 0;
    std::int32_t aliveA = 0;
    std::int32_t aliveB = 0;
    std::int32_t online = 0;
    std::int32_t partnerAliveA = 0;
    std::int32_t partnerAliveB = 0;
    friend bool operator==(const NetworkStateBlock&, const NetworkStateBlock&) = default;
};

constexpr std::size_t kNetworkStateBytes = protocol::kNetworkStateAreaSize;
constexpr std::size_t kNetworkStateHeader = protocol::kNetworkStateHeaderSize;

// Walks the blocks for the entries of `stationNumbers` in order and calls `take` with each
// station number in 1..100 and its block (other numbers of the list are stepped over). The walk
// ends where the area's walk ends (a block passing the area, a negative count, a block's station
// number outside 1..100). Returns the number of blocks walked.
std::size_t ReadNetworkStateBlocks(ByteView area, std::span<const std::int32_t> stationNumbers,
                                   const std::function<void(std::int32_t station, const NetworkStateBlock&)>& take);

} // namespace dcs::simulator
