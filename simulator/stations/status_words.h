// The run state and the four status words of the stations 1..50, set by their controller status
// datagrams: a flag that is on sets its word to 4, one that is off to 0. The state tick lowers
// every word above 0 by one each second, so a station counts as running while its last reports
// said so within the last four seconds, whether or not the caption strip is painted.
#pragma once

#include "protocol/controller_status_datagram.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace dcs::simulator {

class StationStatusWords {
public:
    static constexpr std::int32_t kStations = 50;
    static constexpr int kWords = 5; // run state, then status words 1..4
    static constexpr std::int16_t kFresh = 4;

    // A datagram of a station 1..50 (others are passed over).
    void Take(const protocol::ControllerStatusPacket& packet);
    // Every word above 0 goes down by one.
    void Decay();
    // 0 for a station outside 1..50.
    std::int16_t word(std::int32_t station, int which) const;
    std::int16_t runState(std::int32_t station) const { return word(station, 0); }

private:
    std::array<std::array<std::atomic<std::int16_t>, kWords>, kStations + 1> m_words{};
};

} // namespace dcs::simulator
