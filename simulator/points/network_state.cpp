// Reading the station and network state area.
#include "simulator/points/network_state.h"

namespace dcs::simulator {

std::size_t ReadNetworkStateBlocks(ByteView area, std::span<const std::int32_t> stationNumbers,
                                   const std::function<void(std::int32_t station, const NetworkStateBlock&)>& take)
{
    std::size_t at = kNetworkStateHeader;
    std::size_t walked = 0;
    for (const std::int32_t n : stationNumbers) {
        if (at > area.size() || area.size() - at < kNetworkStateBlockBytes)
            break;
        const auto word = [&](std::size_t i) { return loadLE<std::int32_t>(area.data() + at + 4 * i); };
        const std::int32_t items = word(11);
        const std::uint64_t length = kNetworkStateBlockBytes + (items > 0 ? 8 * static_cast<std::uint64_t>(items) : 0);
        if (length > area.size() - at)
            break;
        if (n >= 1 && n <= 100) {
            const NetworkStateBlock b{word(0), word(1), word(2), word(3), word(4), word(5), word(6), word(7), word(8)};
            take(n, b);
        }
        at += static_cast<std::size_t>(length);
        ++walked;
    }
    return walked;
}

} // namespace dcs::simulator
