// The state record of one controller station as the diagnosis display and the simulator link keep
// it (one per station number 1..100): the states of its two units, networks, CAN buses and cards,
// filled from the station and network state area or, in the link, from the stations' reports.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dcs::protocol {

inline constexpr std::size_t kStationCardEntries = 100;

// One card entry of a station record: {station number, card key, card flags}.
struct CardStateEntry {
    std::int32_t StationNo = 1;
    std::int32_t Key = 0;
    std::int32_t Flags = 0;
    bool operator==(const CardStateEntry&) const = default;
};

// The unit states (`MasterState`, `StandbyState`).
inline constexpr std::int32_t kUnitOffline = -1;
inline constexpr std::int32_t kUnitMaster = 2;

struct StationStateRecord {
    std::int32_t StationNo = 0;
    // The three spare words: the display does not use them; the simulator link counts the 250 ms
    // ticks since the station was last heard on network A, on network B, and at all.
    std::int32_t NetASilence = 4;
    std::int32_t NetBSilence = 4;
    std::int32_t MasterNetA = 0; // 1 good, 0 fault
    std::int32_t MasterNetB = 0;
    std::string AddressText;
    std::int32_t OnlineSilence = 7;
    std::int32_t MasterState = kUnitOffline;
    std::int32_t StandbyState = kUnitOffline;
    std::int32_t StandbyNetA = -1; // 1 good, -1 fault
    std::int32_t StandbyNetB = -1;
    std::int32_t Online = 0; // 0: the station does not communicate
    // Address number of the master unit: up to 50 the unit with the station's own number, above
    // 50 its partner.
    std::int32_t MasterAddress = 0;
    std::int32_t CardCount = 0; // valid entries of Cards
    std::array<CardStateEntry, kStationCardEntries> Cards{};
    std::int32_t CanA = 0; // 1 good, 0 fault
    std::int32_t CanB = 0;
    std::int32_t LinkState = 1; // the two units' link: 1 normal, -1 fault
    std::int32_t FileDiff1 = 0; // non-zero: the two units' files differ
    std::int32_t FileDiff2 = 0; // 1: the two units' files differ
    bool operator==(const StationStateRecord&) const = default;
};

} // namespace dcs::protocol
