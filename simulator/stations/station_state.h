// The state of the controller stations 1..100 as Nexlo computes it from their status reports: a
// working table that the receivers and the ageing write, and a published table that the ageing
// copies it into once a second and that the instructor commands and the caption strip read. A
// station is online while its last station report is at most 6 seconds old, and alive on network
// A or B while its last report from an address on that network is.
#pragma once

#include "platform/bytes/bytes.h"
#include "simulator/points/network_state.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>

namespace dcs::simulator {

struct StationStateRecord {
    std::int32_t station = 0;
    std::int32_t ageA = 7, ageB = 7;         // seconds since the last report from network A, B
    std::int32_t aliveA = 0, aliveB = 0;
    std::string senderAddress;               // up to 32 characters
    std::int32_t stationAge = 7;             // seconds since the last station report (kind 1)
    std::int32_t value = -1;                 // byte 4 of the last station report; -1 while offline
    std::int32_t secondValue = -1;           // byte 12 of the last kind-2 report
    std::int32_t kind2AgeA = 7, kind2AgeB = 7;
    std::int32_t kind2AliveA = -1, kind2AliveB = -1;
    std::int32_t online = 0;
    std::int32_t addressNumber = 0;          // the last part of the sender address
    // The station report's value at byte 8, the kind-2 report's values at bytes 16 and 20, and
    // the value byte 20 held in the kind-2 report before.
    std::array<std::int32_t, 8> block{};
    // Kept for the station, (1, 0, 0) each from the start of a station list.
    std::array<std::array<std::int32_t, 3>, 100> triples{};
};

// A station of the station list with the address text of its record.
struct StationAddress {
    std::int32_t station = 0;
    std::string address;
};

class StationStateTable {
public:
    static constexpr std::int32_t kMaxStation = 100;
    static constexpr std::int32_t kMaxAge = 7;
    static constexpr std::int32_t kAliveAge = 6;
    // The station that is always shown present.
    static constexpr std::int32_t kAlwaysPresent = 50;
    static constexpr std::size_t kSenderText = 32;

    StationStateTable();

    // A whole report of a station 1..100 from `sender` (dotted), whose third part tells network A
    // from network B. Kind 1: a station report; kind 2: the second report; others change
    // nothing. Bytes beyond the report read as 0.
    void TakeReport(std::int32_t station, ByteView report, const std::string& sender, int networkA, int networkB);

    // One second of ageing for the stations of the list (numbers outside 1..100 are passed over),
    // then the network summary and the copy into the published table.
    void AgeingTick(std::span<const std::int32_t> stationNumbers);

    // The published states of another program's station state area.
    void PublishBlock(std::int32_t station, const NetworkStateBlock& block);

    // The start of a station list (a new or opened relation table): the working and the published
    // record of each station alike, as not yet heard from. Stops at the first station outside
    // 1..100.
    void InitStationStates(std::span<const StationAddress> stations);

    StationStateRecord published(std::int32_t station) const;
    StationStateRecord working(std::int32_t station) const;
    bool networkAInUse() const;
    bool networkBInUse() const;

private:
    static bool inRange(std::int32_t station) { return station >= 1 && station <= kMaxStation; }

    mutable std::mutex m_mutex;
    std::array<StationStateRecord, kMaxStation + 1> m_working;
    std::array<StationStateRecord, kMaxStation + 1> m_published;
    bool m_networkA = false;
    bool m_networkB = false;
};

} // namespace dcs::simulator
