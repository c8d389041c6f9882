// The live values that the writer keeps in the point and block areas from the controllers' IO
// value datagrams (UDP 2666): a point record at its point's position in its kind's list of the
// point database (matched by station and point number; the alarm time only where the flags carry
// the alarm bit), a faceplate record at the position the faceplate block index gives its block
// (matched by station and block number), and the counts of the lists and of the index. Kinds
// without records in the datagrams (extended PID, extended manual station) stay zero.
#pragma once

#include "platform/bytes/bytes.h"
#include "pointdb/point_database.h"
#include "protocol/live_value_areas.h"
#include "station/core/station_tables.h"

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>

namespace dcs::livevalues {

struct AreaSpans {
    std::array<std::span<std::uint8_t>, protocol::kPointAreaCount> points{};
    std::array<std::span<std::uint8_t>, protocol::kBlockAreaCount> blocks{};
};

class LiveValues {
public:
    // The positions of the database's points and of the indexed blocks; writes the counts and the
    // blocks' station and number words into the areas.
    LiveValues(const PointDatabase& db, const station::StationTables& blockIndex, AreaSpans areas);

    // One datagram; false when it is no IO value datagram. Records of points or blocks that are
    // not indexed are passed over.
    bool TakeIoValues(ByteView datagram);

private:
    static std::uint64_t key(std::int32_t station, std::int32_t number)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(station)) << 32) |
               static_cast<std::uint32_t>(number);
    }

    AreaSpans m_areas;
    std::array<std::unordered_map<std::uint64_t, std::size_t>, protocol::kPointAreaCount> m_points;
    std::array<std::unordered_map<std::uint64_t, std::size_t>, protocol::kBlockAreaCount> m_blocks;
};

} // namespace dcs::livevalues
