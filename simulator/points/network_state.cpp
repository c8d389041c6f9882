// Reading the station and network state area.
#include "simulator/points/network_state.h"

namespace dcs::simulator {

// Pairs the area's blocks with the listed station numbers purely by position and hands each pair
// to the callback. The number passed on is the list's own, while the block keeps the one it
// carries.
std::size_t ReadNetworkStateBlocks(ByteView area, std::span<const std::int32_t> stationNumbers,
                                   const std::function<void(std::int32_t station, const NetworkStateBlock& block)>& take)
{
    protocol::NetworkStateWalk walk(area);
    std::size_t walked = 0;
    for (const std::int32_t n : stationNumbers) {
        // The block is taken before the number is tested, so an out-of-range number still uses one
        // up: for the list 5, 0, 7 station 7 gets the third block.
        const auto b = walk.next();
        if (!b)
            break;
        if (n >= 1 && n <= protocol::kNetworkStateMaxStation)
            take(n, NetworkStateBlock{b->station, b->word1, b->redundancy, b->addressNumber, b->networkA, b->networkB,
                                      b->online, b->partnerNetworkA, b->partnerNetworkB});
        ++walked;
    }
    return walked;
}

} // namespace dcs::simulator
