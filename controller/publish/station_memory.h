// The controller's shared memories: its own station area "ZALTO_SHARE_MEM<n>" (24000 bytes), in
// which it publishes the values of its NETAO and NETDO blocks, the areas of the peer stations its
// NETAI and NETDI blocks name, and the exchange memory "ZALTO_Nexlo_SHAREMEM<n>" (200000 bytes).
//
// Station area, little-endian, packed: int32 a (NETAO count), int32 d (NETDO count), a entries
// {int32 block id, float64 value}, then d entries {int32 block id, int32 value}.
#pragma once

#include "controller/scan/station_exchange.h"
#include "controller/tables/block_tables.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace dcs::controller {

inline constexpr std::size_t kStationMemorySize = 24000;
inline constexpr std::size_t kNexloMemorySize = 200000;
inline constexpr std::int32_t kMaxPeerStation = 50;

std::string stationMemoryName(std::int32_t station);
std::string nexloMemoryName(std::int32_t station);

class StationMemories final : public StationExchange {
public:
    // Creates or opens the own area and the exchange memory of `station` and maps the peer areas
    // that the NETAI and NETDI blocks name. Returns nullptr after logging "Create File Mapping
    // Failed" when the own area or the exchange memory cannot be had; a peer that cannot be had
    // is logged and left out. Peer stations outside 1..50 are logged and never read.
    static std::unique_ptr<StationMemories> create(std::int32_t station, BlockTables& blocks, Log& log);

    // Copies the published values of the peers into the NETAI and NETDI outputs (first match of
    // the peer block id; no match leaves the output as it was).
    void readCrossStationInputs(BlockTables& blocks) override;
    // Writes the counts and the NETAO and NETDO entries into the own area: the value of each
    // block's first input. Only the entries that fit into the area are written (the counts say so).
    void publishNetOutputs(BlockTables& blocks) override;

    // Counts 0 in the own area: the orderly end of the process, after its last scan.
    void withdrawNetOutputs();

    std::span<std::uint8_t> nexloMemory() { return m_nexlo.bytes(); }
    std::span<std::uint8_t> ownArea() { return m_own.bytes(); }

private:
    StationMemories() = default;

    SharedMemory m_own;
    SharedMemory m_nexlo;
    std::array<SharedMemory, kMaxPeerStation + 1> m_peers;
    // NETAO / NETDO entries that fit into the own area.
    std::int32_t m_analogFit = 0;
    std::int32_t m_digitalFit = 0;
};

} // namespace dcs::controller
