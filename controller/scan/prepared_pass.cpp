/*
 * Builds the step list for later block passes: it walks the execution list in order, skips entries
 * without a routine, pairs the others with their cached instance and records the state that
 * preparedFor compares.
 */
#include "controller/scan/prepared_pass.h"

#include "controller/tables/block_tables.h"


namespace dcs::controller {

void PreparedPass::prepare(BlockTables& blocks, const InstanceIndexCache& cache, const AlgorithmTable& algorithms)
{
    m_steps.clear();
    m_steps.reserve(blocks.executionList().size());
    for (const ExecutionEntry& e : blocks.executionList())
        if (const Algorithm routine = algorithms.routine(e.typeCode))
            m_steps.push_back({routine, cachedInstance(blocks, cache, e.typeCode, e.blockId)});
    m_prepared = true;
    m_layoutId = blocks.layoutId();
    m_arenas = blocks.arenasAt();
    m_cacheChanges = cache.changes();
}

} // namespace dcs::controller
