// Reading the station and network state area ("NSShareMapping") that another program publishes:
// after a header of two 32-bit words, one block per station of the station list, in list order.
// A block's words 0..8 are the station number, the station value, the second value, the address
// number, network A and B alive, online, and the partner's network A and B alive; word 11 is the
// number n of 8-byte items after the fixed part, and the block is 60 + 8n bytes long.
#pragma once

#include "platform/bytes/bytes.h"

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

constexpr std::size_t kNetworkStateBytes = 50000;
constexpr std::size_t kNetworkStateHeader = 8;
constexpr std::size_t kNetworkStateBlockBytes = 60;

// Walks the blocks for the entries of `stationNumbers` in order and calls `take` with each
// station number in 1..100 and its block (other numbers are stepped over). The item counts come
// from another process: the walk stops at the first block that would pass the end of `area`.
// Returns the number of blocks walked.
std::size_t ReadNetworkStateBlocks(ByteView area, std::span<const std::int32_t> stationNumbers,
                                   const std::function<void(std::int32_t station, const NetworkStateBlock&)>& take);

} // namespace dcs::simulator
