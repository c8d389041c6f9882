// The stations' run state and status words.
#include "simulator/stations/status_words.h"

namespace dcs::simulator {

// Holds each station's flags as small atomic countdowns, so the receiving thread and the state
// tick need no lock. Take sets a word to 4 or 0, and Decay brings an unrenewed 4 to 0 in four
// ticks.
void StationStatusWords::Take(const protocol::ControllerStatusPacket& p)
{
    if (p.station < 1 || p.station > kStations)
        return;
    auto& w = m_words[static_cast<std::size_t>(p.station)];
    const bool flags[kWords] = {p.run, p.snapshotSaving, p.snapshotLoading, p.icSaving, p.icLoading};
    for (int i = 0; i < kWords; ++i)
        w[static_cast<std::size_t>(i)].store(flags[i] ? kFresh : 0);
}

void StationStatusWords::Decay()
{
    for (auto& station : m_words)
        for (auto& w : station) {
            std::int16_t v = w.load();
            // If Take stores a new value after the load, the exchange fails and reloads v, so a
            // fresh 4 becomes 3 and is not overwritten by an older count.
            while (v > 0 && !w.compare_exchange_weak(v, static_cast<std::int16_t>(v - 1))) {
            }
        }
}

std::int16_t StationStatusWords::word(std::int32_t station, int which) const
{
    if (station < 1 || station > kStations || which < 0 || which >= kWords)
        return 0;
    return m_words[static_cast<std::size_t>(station)][static_cast<std::size_t>(which)].load();
}

} // namespace dcs::simulator
