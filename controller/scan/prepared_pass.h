// The block pass once the first pass is over: for every execution-list entry with a routine, the
// routine and the instance its frame works on, found once. From then on the instance index cache
// does not change (it is filled during the first pass only) and no head of a run record does, so
// every later pass finds the same instances; the scan hands each to its routine instead of having
// the frame look it up, and fetches the records of the blocks a few entries ahead while the
// current one runs.
#pragma once

#include "controller/scan/algorithms/algorithm_table.h"
#include "controller/scan/algorithms/block_instance.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dcs::controller {

class PreparedPass {
public:
    struct Step {
        Algorithm routine;
        BlockInstance block;
    };

    // Whether the steps describe these tables and this state of the cache.
    bool preparedFor(const BlockTables& blocks, const InstanceIndexCache& cache) const
    {
        return m_prepared && m_layoutId == blocks.layoutId() && m_arenas == blocks.arenasAt() &&
               m_cacheChanges == cache.changes();
    }
    void prepare(BlockTables& blocks, const InstanceIndexCache& cache, const AlgorithmTable& algorithms);
    // Forgets the steps (the cache is being filled).
    void clear() { m_prepared = false; }

    std::span<const Step> steps() const { return m_steps; }

private:
    std::vector<Step> m_steps;
    bool m_prepared = false;
    std::uint64_t m_layoutId = 0;
    const std::uint8_t* m_arenas = nullptr;
    std::uint64_t m_cacheChanges = 0;
};

// Asks for the cache lines of an instance's records that most frames touch (the start of the
// runtime record, the inputs and outputs of the value record, the start of the kind's part of
// the parameter record), so that they are on their way before its routine runs.
inline void prefetchRecords(const BlockInstance& b)
{
    if (!b.kind)
        return;
    __builtin_prefetch(b.runtime, 1);
    __builtin_prefetch(b.value, 1);
    __builtin_prefetch(b.value + 64, 1);
    __builtin_prefetch(b.parameter + runfile::kHeadSize);
}

} // namespace dcs::controller
