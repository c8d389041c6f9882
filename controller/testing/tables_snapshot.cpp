// Restoring a station's tables from their copies.
#include "controller/testing/tables_snapshot.h"

#include <algorithm>
#include <stdexcept>

namespace fixture {

using namespace dcs::controller;

TablesSnapshot::TablesSnapshot(const ControllerTables& tables)
    : m_settings(tables.settings), m_points(tables.points), m_blocks(tables.blocks), m_ramps(tables.ramps),
      m_pages(tables.pages)
{
}

void TablesSnapshot::restore(ControllerTables& tables)
{
    // The record copies below write over the existing arenas from begin() with no check of size,
    // so both sides must have the same layout. Checking before the first assignment means a
    // refusal leaves the tables as they were.
    if (tables.blocks.layoutId() != m_blocks.layoutId())
        throw std::logic_error("TablesSnapshot: tables of another layout");
    tables.settings = m_settings;
    tables.points = m_points;
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code) {
        const std::int32_t n = m_blocks.count(code);
        if (n == 0)
            continue;
        std::ranges::copy(m_blocks.runtimeTable(code), tables.blocks.runtimeTable(code).begin());
        std::ranges::copy(m_blocks.valueTable(code), tables.blocks.valueTable(code).begin());
        for (std::int32_t i = 0; i < n; ++i)
            std::ranges::copy(m_blocks.parameter(code, i).bytes().bytes(),
                              tables.blocks.parameter(code, i).bytes().bytes().begin());
    }
    // The snapshot keeps no copy of the cache, so an instance found during the last input is
    // forgotten by setting -1 for each id in the execution list.
    for (const ExecutionEntry& e : tables.blocks.executionList())
        tables.cache.set(e.blockId, -1);
    tables.ramps = m_ramps;
    tables.pages = m_pages;
}

} // namespace fixture
