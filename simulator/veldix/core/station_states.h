// The link's station tables: the state record of every station 1..100 in two tables, the working
// one that the status datagrams and the network-state tick write and the published one that the
// tick copies it into and that the instructor commands and the window read. In own mode the
// record's spare words hold the silence counters (250 ms ticks since the station was last heard on
// network A, on network B, and at all): a network is good while the count is below 4, the station
// online while it is below 7. Station 50 is always online.
#pragma once

#include "protocol/network_state_area.h"
#include "protocol/station_state_record.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>

namespace dcs::veldix {

using protocol::StationStateRecord;

// A station of the station list with its record's address text.
struct StationAddressText {
    std::int32_t station = 0;
    std::string address;
};

class StationStateTables {
public:
    static constexpr std::int32_t kMaxStation = 100;
    static constexpr std::int32_t kNetSilenceLimit = 4;
    static constexpr std::int32_t kOnlineSilenceLimit = 7;
    static constexpr std::int32_t kAlwaysOnline = 50;

    // After a database load: the listed stations as not heard from, in both tables.
    void InitStationStates(std::span<const StationAddressText> stations);
    // A station report of kind 1 from `sender` through network `net` (the sender's third number).
    void TakeStationReport(std::int32_t station, const std::string& sender, int net, int netA, int netB);
    // One 250 ms tick of the own mode for the listed stations, then the copy into the published table.
    void NetStateTick(std::span<const std::int32_t> stationNumbers);
    // Shared mode: the first nine words of another program's block into the published record.
    void PublishBlock(std::int32_t station, const protocol::NetworkStateBlock& block);

    // A copy; a station outside 1..100 reads as an empty, offline record.
    StationStateRecord published(std::int32_t station) const;
    StationStateRecord working(std::int32_t station) const;

    static bool inRange(std::int32_t station) { return station >= 1 && station <= kMaxStation; }

private:
    mutable std::mutex m_mutex;
    std::array<StationStateRecord, kMaxStation + 1> m_working{};
    std::array<StationStateRecord, kMaxStation + 1> m_published{};
};

} // namespace dcs::veldix
