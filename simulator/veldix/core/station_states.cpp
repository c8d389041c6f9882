// The link's station tables.
#include "simulator/veldix/core/station_states.h"

#include <algorithm>

namespace dcs::veldix {

// Tracks how long each station has been silent and derives its network and online flags from that.
// Reports zero the counters in the working table; each tick ages them, derives the flags and
// copies the whole working table over the published one. PublishBlock writes the published table
// directly, so a later tick would overwrite what it stored. One mutex guards both tables, and
// readers get copies, so no reference leaves the lock.
void StationStateTables::InitStationStates(std::span<const StationAddressText> stations)
{
    std::lock_guard l(m_mutex);
    for (const auto& s : stations) {
        if (!inRange(s.station))
            continue;
        // Both tables are set, so readers see the new stations before the first tick. Records of
        // stations not in the list keep what they held.
        for (auto* table : {&m_working, &m_published}) {
            StationStateRecord& r = (*table)[static_cast<std::size_t>(s.station)];
            r.StationNo = s.station;
            r.AddressText = s.address;
            // The counters start at their limits, so a station stays offline until a report
            // arrives instead of appearing online for the first ticks.
            r.NetASilence = r.NetBSilence = kNetSilenceLimit;
            r.OnlineSilence = kOnlineSilenceLimit;
            r.MasterNetA = r.MasterNetB = r.Online = 0;
        }
    }
}

void StationStateTables::TakeStationReport(std::int32_t station, const std::string& sender, int net, int netA,
                                           int netB)
{
    if (!inRange(station))
        return;
    std::lock_guard l(m_mutex);
    StationStateRecord& r = m_working[static_cast<std::size_t>(station)];
    r.StationNo = station;
    r.AddressText = sender;
    r.OnlineSilence = 0;
    // The two networks are tested separately: if netA equals netB both counters restart, and if
    // `net` matches neither only the online counter does. The flags change at the next tick.
    if (net == netA)
        r.NetASilence = 0;
    if (net == netB)
        r.NetBSilence = 0;
}

void StationStateTables::NetStateTick(std::span<const std::int32_t> stationNumbers)
{
    std::lock_guard l(m_mutex);
    for (const std::int32_t n : stationNumbers) {
        if (!inRange(n))
            continue;
        StationStateRecord& r = m_working[static_cast<std::size_t>(n)];
        // The cap keeps a long silence from growing the counter without bound. After a report the
        // network stays good for ticks 1 to 3 and fails at the fourth; the station goes offline at
        // the seventh. A number listed twice would age twice per tick.
        r.NetASilence = std::min(r.NetASilence + 1, kNetSilenceLimit);
        r.NetBSilence = std::min(r.NetBSilence + 1, kNetSilenceLimit);
        r.OnlineSilence = std::min(r.OnlineSilence + 1, kOnlineSilenceLimit);
    }
    for (const std::int32_t n : stationNumbers) {
        if (!inRange(n))
            continue;
        StationStateRecord& r = m_working[static_cast<std::size_t>(n)];
        r.MasterNetA = r.NetASilence < kNetSilenceLimit ? 1 : 0;
        r.MasterNetB = r.NetBSilence < kNetSilenceLimit ? 1 : 0;
        r.Online = r.OnlineSilence < kOnlineSilenceLimit ? 1 : 0;
        // An offline station never shows a good network, whatever its network counters say.
        if (r.Online == 0)
            r.MasterNetA = r.MasterNetB = 0;
    }
    // Set after the loops so that it overrides the counters, and before the copy so that it is
    // published, whether or not the station is listed.
    StationStateRecord& always = m_working[kAlwaysOnline];
    always.Online = always.MasterNetA = always.MasterNetB = 1;
    m_published = m_working;
}

void StationStateTables::PublishBlock(std::int32_t station, const protocol::NetworkStateBlock& b)
{
    if (!inRange(station))
        return;
    std::lock_guard l(m_mutex);
    // The argument chooses the slot, while StationNo comes from the block. The address text and
    // the silence counters stay as they were.
    StationStateRecord& r = m_published[static_cast<std::size_t>(station)];
    r.StationNo = b.station;
    r.MasterState = b.word1;
    r.StandbyState = b.redundancy;
    r.MasterAddress = b.addressNumber;
    r.MasterNetA = b.networkA;
    r.MasterNetB = b.networkB;
    r.Online = b.online;
    r.StandbyNetA = b.partnerNetworkA;
    r.StandbyNetB = b.partnerNetworkB;
}

StationStateRecord StationStateTables::published(std::int32_t station) const
{
    if (!inRange(station))
        return {};
    std::lock_guard l(m_mutex);
    return m_published[static_cast<std::size_t>(station)];
}

StationStateRecord StationStateTables::working(std::int32_t station) const
{
    if (!inRange(station))
        return {};
    std::lock_guard l(m_mutex);
    return m_working[static_cast<std::size_t>(station)];
}

} // namespace dcs::veldix
