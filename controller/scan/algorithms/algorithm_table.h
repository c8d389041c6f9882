// The block algorithms of the scan: one routine per type code, called once per scan for every
// entry of the execution list with the block id and the time step (0.5 s). A routine finds its
// instance, runs the common frame (block_frame.h) around its own computation and returns 0, -1
// (no instance, or an output clamped high) or -2 (an output clamped low); the scan ignores it.
//
// Each group of kinds lives in its own file and puts its routines into the table through its
// registration function (algorithm_groups.h).
#pragma once

#include "controller/tables/block_kinds.h"
#include "controller/tables/block_tables.h"
#include "controller/tables/point_tables.h"
#include "platform/clock/clock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <utility>

namespace dcs::controller {

class BlockIdIndex;
struct BlockInstance;

// What a routine runs against. One context serves all routines of a scan; the scan owns it and
// sets `firstPass` for the block pass of the first scan that runs one.
struct AlgorithmContext {
    AlgorithmContext(BlockTables& blocks_, PointTables& points_, InstanceIndexCache& cache_,
                     const BlockIdIndex& index_, std::ostream& trace_, SecondsClock wallClock_)
        : blocks(blocks_), points(points_), cache(cache_), index(index_), trace(trace_),
          wallClock(std::move(wallClock_))
    {
    }

    BlockTables& blocks;
    PointTables& points;
    InstanceIndexCache& cache;
    // Block id -> first instance per kind: the searches of the first pass and of input resolution.
    const BlockIdIndex& index;
    // Trace lines of the routines ("Overflow!!!!!!!\n"): standard output in the process.
    std::ostream& trace;
    // Seconds since 1970 (calendar-time blocks).
    SecondsClock wallClock;
    // 1 during the block pass of the first scan, while routines look up and cache their instance.
    bool firstPass = true;
    // Station number of the command line (datagram and command station field).
    std::int32_t stationNumber = 0;
    // The instance of the block the scan is running, as it found it before (block_instance.h);
    // null when a routine is called otherwise. The frame takes it when its block id and type code
    // are the routine's.
    const BlockInstance* current = nullptr;

    // The runtime library's pseudo-random generator: next value in 0..32767. Never seeded, so
    // every process draws the same sequence.
    std::int32_t nextRandom();

private:
    std::uint32_t m_randomState = 1;
};

// A block routine: (context, block id, time step in seconds) -> result code.
using Algorithm = std::int32_t (*)(AlgorithmContext& context, std::int32_t blockId, double dt);

class AlgorithmTable {
public:
    // Puts `routine` in for `typeCode` (0..119); a later call for the same code replaces it.
    void add(std::int32_t typeCode, Algorithm routine);
    void add(TypeCode kind, Algorithm routine) { add(runfile::code(kind), routine); }
    // Where the kind's runtime record keeps its `statusWord` (read by the block monitoring
    // datagrams and the hold, force and release commands), as the catalogue gives it; -1 for a
    // kind without one.
    static std::ptrdiff_t statusWordAt(std::int32_t typeCode)
    {
        const BlockKind* k = acceptedKind(typeCode);
        return k && k->statusWordAt ? static_cast<std::ptrdiff_t>(*k->statusWordAt) : -1;
    }
    static std::ptrdiff_t statusWordAt(TypeCode kind) { return statusWordAt(runfile::code(kind)); }
    // The routine of a type code, or nullptr (no routine, or a code outside 0..119).
    Algorithm routine(std::int32_t typeCode) const
    {
        return typeCode >= 0 && typeCode < kTypeCodeCount ? m_routines[static_cast<std::size_t>(typeCode)]
                                                          : nullptr;
    }
    Algorithm routine(TypeCode kind) const { return routine(runfile::code(kind)); }

private:
    std::array<Algorithm, kTypeCodeCount> m_routines{};
};

// The table with the routines of every group.
const AlgorithmTable& algorithmTable();

} // namespace dcs::controller
