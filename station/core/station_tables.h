// The station-wide tables of an operator station that its objects and actions read: the status
// record of every controller station (0..100, filled from "NSShareMapping" on "NSGetData"), the
// eight block value tables (the live value word of every operator block, by the faceplate block
// index and the block areas), the station list and link states, and the network octets.
#pragma once

#include "platform/net/address_field.h"
#include "protocol/live_value_areas.h"
#include "protocol/network_state_area.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::station {

// 13 words, numbered from 1 in the comments as the station's look-ups know them.
struct StationStatusRecord {
    std::int32_t statusWord1 = 0;      // 1: the block's word 0 (its station number)
    std::int32_t unused2 = 0;          // 2
    std::int32_t unused3 = 0;          // 3
    std::int32_t networkAUp = 0;       // 4
    std::int32_t networkBUp = 0;       // 5
    std::int32_t unused6 = 0;          // 6
    std::int32_t unused7 = 0;          // 7
    std::int32_t statusWord2 = 0;      // 8: the block's word 1
    std::int32_t redundancy = 0;       // 9: 2 for a redundant pair
    std::int32_t partnerNetworkA = 0;  // 10
    std::int32_t partnerNetworkB = 0;  // 11
    std::int32_t online = 0;           // 12
    std::int32_t addressNumber = 0;    // 13
};

inline constexpr std::int32_t kMaxStation = 100;
inline constexpr std::size_t kBlockKinds = protocol::kBlockAreaCount;
inline constexpr std::size_t kBlockTableSlots = 15000;
// StationLinkState: online, not online.
inline constexpr std::int32_t kLinkOnline = 0;
inline constexpr std::int32_t kLinkOffline = 6;
inline constexpr std::int32_t kPartnerOffset = 50;

struct BlockValueEntry {
    std::int32_t station = 0;
    std::int32_t blockNumber = 0;
    std::int32_t kind = 0; // the table's own kind, 0..7
    std::int32_t value = 0;
};

struct BlockValueTable {
    std::int32_t count = 0;
    std::array<BlockValueEntry, kBlockTableSlots> entries{};
};

struct StationTables {
    StationTables();

    std::array<StationStatusRecord, kMaxStation + 1> statusRecords{};
    std::array<BlockValueTable, kBlockKinds> blockTables{};
    std::vector<std::int32_t> stationNumbers;                  // StationNumberList, in node-list order
    std::array<std::int32_t, kMaxStation + 1> linkStates{};    // StationLinkState by station number
    std::string baseAddress;                                   // of the point database
    std::int32_t networkAOctet = 0;
    std::int32_t networkBOctet = 0;

    // Every slot's kind to its table's kind and every count to 0.
    void PresetBlockTables();
    // The main frame's "NSGetData": the blocks of the area after its header, one per station of
    // the station list, into the stations' records (a station outside 0..100 passed over); the
    // walk ends where the area's walk ends. Nothing without a view.
    void TakeNetworkState(ByteView area);
    // StationLinkState of every listed station from its online flag.
    void UpdateLinkStates();

    // The block's live value by station, kind (0..7) and number; nothing when no slot up to the
    // table's count matches or the kind is outside 0..7.
    std::optional<std::int32_t> BlockValue(std::int32_t station, int kind, std::int32_t blockNumber) const;
    // 1 when the bit (0..31) of the block's live value is set; 0 for a block that is not indexed
    // (or a bit outside 0..31).
    int GetBlockBit(std::int32_t station, int kind, std::int32_t blockNumber, int bit) const;

    // The controller addresses of a station: F1.F2.A.N on network A, F1.F2.(A+1).N on network B
    // (F1, F2 the base address's first fields, A the network-A octet, N the address number).
    std::string ControllerAddressA(std::int32_t addressNumber) const;
    std::string ControllerAddressB(std::int32_t addressNumber) const;
};

// The partner's address number of a redundant pair: N + 50 below 50, N - 50 above.
std::int32_t PartnerAddressNumber(std::int32_t addressNumber);

// The view's address helpers: field n (from 0) of a dotted text, and "%d.%d.%d.%d" of four numbers.
inline int GetAddressField(std::string_view address, int n) { return AddressField(address, n); }
using dcs::FormatIpAddress;

} // namespace dcs::station
