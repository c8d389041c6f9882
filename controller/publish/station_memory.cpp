/*
 * Exchanges block values between stations through named shared memory areas. An area starts with
 * an analog and a digital count, followed by the analog entries {int32 block id, double} and
 * directly after them the digital entries {int32 block id, int32}. create() opens the areas and
 * fixes how many values fit; publishNetOutputs() then fills this station's own area, and
 * readCrossStationInputs() searches the peers' areas by block id.
 */
#include "controller/publish/station_memory.h"

#include "platform/log/log.h"
#include "platform/bytes/bytes.h"

#include <algorithm>

namespace dcs::controller {

namespace {

constexpr std::size_t kAnalogEntry = 12;
constexpr std::size_t kDigitalEntry = 8;
constexpr std::size_t kHeader = 8;

std::int32_t peerStation(BlockTables& b, TypeCode code, std::int32_t i)
{
    // Used for NETAI and NETDI blocks: the station to read from is at byte 192, the block id there
    // at 196.
    return b.parameter(code, i).field<std::int32_t>(192);
}

std::int32_t peerBlock(BlockTables& b, TypeCode code, std::int32_t i)
{
    return b.parameter(code, i).field<std::int32_t>(196);
}

// Also the bounds check for the arrays indexed by station number.
bool validPeer(std::int32_t s) { return s >= 1 && s <= kMaxPeerStation; }

// The counts of a peer area as far as its entries lie inside the area.
void peerCounts(const SharedMemory& area, std::int32_t& analog, std::int32_t& digital)
{
    // The area must be open and hold at least the 8 header bytes, or the unsigned subtraction
    // below would wrap.
    const std::uint8_t* p = area.data();
    const std::size_t size = area.size();
    const std::int32_t a = loadLE<std::int32_t>(p);
    const std::int32_t d = loadLE<std::int32_t>(p + 4);
    const auto maxA = static_cast<std::int32_t>((size - kHeader) / kAnalogEntry);
    analog = std::clamp(a, 0, maxA);
    const auto maxD = static_cast<std::int32_t>((size - kHeader - kAnalogEntry * static_cast<std::size_t>(analog)) /
                                                kDigitalEntry);
    // Digital entries start behind all analog ones, so if the analog count overruns the area their
    // place is unknown and none are read. In an area of 100 bytes at most 7 analog entries fit: a
    // count of 5 leaves 32 bytes, or 4 digital entries, while a count of 8 gives 7 and 0.
    digital = a > maxA ? 0 : std::clamp(d, 0, maxD);
}

} // namespace

// Own and peer areas get their names from the same function, which is how one station finds what
// another publishes.
std::string stationMemoryName(std::int32_t station) { return "ZALTO_SHARE_MEM" + std::to_string(station); }
std::string nexloMemoryName(std::int32_t station) { return "ZALTO_Nexlo_SHAREMEM" + std::to_string(station); }

std::unique_ptr<StationMemories> StationMemories::create(std::int32_t station, BlockTables& blocks, Log& log)
{
    std::unique_ptr<StationMemories> m(new StationMemories);
    try {
        m->m_own = SharedMemory::createOrOpen(stationMemoryName(station), kStationMemorySize);
    } catch (const ShmError& e) {
        log.message("Create File Mapping Failed");
        log.message(e.what());
        return nullptr;
    }

    // Marks each peer once, however many blocks read from it. Index 0 stays unused.
    std::array<bool, kMaxPeerStation + 1> wanted{};
    for (TypeCode code : {TypeCode::NETAI, TypeCode::NETDI}) {
        for (std::int32_t i = 0; i < blocks.count(code); ++i) {
            const std::int32_t s = peerStation(blocks, code, i);
            if (validPeer(s))
                wanted[static_cast<std::size_t>(s)] = true;
            else
                log.message("block " + std::to_string(blocks.parameter(code, i).blockId()) +
                            ": peer station " + std::to_string(s) + " outside 1.." +
                            std::to_string(kMaxPeerStation) + ", never read");
        }
    }
    for (std::int32_t s = 1; s <= kMaxPeerStation; ++s) {
        if (!wanted[static_cast<std::size_t>(s)])
            continue;
        try {
            // A failure here is logged but does not stop create(): the area stays closed and
            // reading skips it. Without the own or the exchange area, create() returns null.
            m->m_peers[static_cast<std::size_t>(s)] = SharedMemory::createOrOpen(stationMemoryName(s), kStationMemorySize);
        } catch (const ShmError& e) {
            log.message("Create File Mapping Failed");
            log.message(e.what());
        }
    }

    try {
        m->m_nexlo = SharedMemory::createOrOpen(nexloMemoryName(station), kNexloMemorySize);
    } catch (const ShmError& e) {
        log.message("Create File Mapping Failed");
        log.message(e.what());
        return nullptr;
    }

    const std::int32_t a = blocks.count(TypeCode::NETAO), d = blocks.count(TypeCode::NETDO);
    const auto room = kStationMemorySize - kHeader;
    // Analog values get the room first and digital ones share the rest. publishNetOutputs() relies
    // on these numbers, so the block counts must not shrink afterwards.
    m->m_analogFit = std::min(a, static_cast<std::int32_t>(room / kAnalogEntry));
    m->m_digitalFit = std::min(
        d, static_cast<std::int32_t>((room - kAnalogEntry * static_cast<std::size_t>(m->m_analogFit)) / kDigitalEntry));
    if (m->m_analogFit < a || m->m_digitalFit < d)
        log.message("station area " + stationMemoryName(station) + " holds only " + std::to_string(m->m_analogFit) +
                    " of " + std::to_string(a) + " NETAO and " + std::to_string(m->m_digitalFit) + " of " +
                    std::to_string(d) + " NETDO values");
    return m;
}

void StationMemories::readCrossStationInputs(BlockTables& blocks)
{
    for (TypeCode code : {TypeCode::NETAI, TypeCode::NETDI}) {
        const bool analog = code == TypeCode::NETAI;
        for (std::int32_t i = 0; i < blocks.count(code); ++i) {
            const std::int32_t s = peerStation(blocks, code, i);
            if (!validPeer(s))
                continue;
            const SharedMemory& area = m_peers[static_cast<std::size_t>(s)];
            // The block then keeps its previous output, as it also does when the peer lists no
            // entry with its id.
            if (!area.isOpen())
                continue;
            std::int32_t a = 0, d = 0;
            peerCounts(area, a, d);
            const std::int32_t id = peerBlock(blocks, code, i);
            const std::uint8_t* p = area.data() + kHeader;
            if (analog) {
                for (std::int32_t e = 0; e < a; ++e, p += kAnalogEntry) {
                    // The first entry with the id wins; later duplicates are not looked at.
                    if (loadLE<std::int32_t>(p) == id) {
                        blocks.value(code, i).setAnalogOutput(0, loadLE<double>(p + 4));
                        break;
                    }
                }
            } else {
                // Skips the analog entries to reach the digital ones.
                p += kAnalogEntry * static_cast<std::size_t>(a);
                for (std::int32_t e = 0; e < d; ++e, p += kDigitalEntry) {
                    if (loadLE<std::int32_t>(p) == id) {
                        blocks.value(code, i).setDigitalOutput(0, loadLE<std::int32_t>(p + 4));
                        break;
                    }
                }
            }
        }
    }
}

void StationMemories::publishNetOutputs(BlockTables& blocks)
{
    std::uint8_t* p = m_own.data();
    storeLE<std::int32_t>(p, m_analogFit);
    storeLE<std::int32_t>(p + 4, m_digitalFit);
    p += kHeader;
    // Entries follow table order, so blocks beyond the fitted count are the ones left out.
    for (std::int32_t i = 0; i < m_analogFit; ++i, p += kAnalogEntry) {
        storeLE<std::int32_t>(p, blocks.parameter(TypeCode::NETAO, i).blockId());
        storeLE<double>(p + 4, blocks.value(TypeCode::NETAO, i).analogInput(0));
    }
    for (std::int32_t i = 0; i < m_digitalFit; ++i, p += kDigitalEntry) {
        storeLE<std::int32_t>(p, blocks.parameter(TypeCode::NETDO, i).blockId());
        storeLE<std::int32_t>(p + 4, blocks.value(TypeCode::NETDO, i).digitalInput(0));
    }
}

// Clears only the counts and leaves the entries in place. A reader then gets 0 and 0 from
// peerCounts(), finds no match and keeps its last values.
void StationMemories::withdrawNetOutputs()
{
    storeLE<std::int32_t>(m_own.data(), 0);
    storeLE<std::int32_t>(m_own.data() + 4, 0);
}

} // namespace dcs::controller
