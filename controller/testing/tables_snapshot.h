// A station's tables kept as they were built and given back before each fuzz input, so that the
// costly parts of a station (the instance cache of every block id, the id index, the loaded run
// file) are made once while every input still starts from the tables of a fresh station, and a
// saved input replays alone as it ran.
#pragma once

#include "controller/tables/controller_state.h"

namespace fixture {

class TablesSnapshot {
public:
    // Copies of what inputs can change: settings, points, block records, AO ramps, monitored pages.
    explicit TablesSnapshot(const dcs::controller::ControllerTables& tables);

    // Puts the copies back; the block records in place (the arenas stay where they are), and the
    // instance cache entries of the executed blocks, the only ones a scan fills, to unknown. The id
    // index is never changed and stays.
    void restore(dcs::controller::ControllerTables& tables);

private:
    dcs::controller::ControllerSettings m_settings;
    dcs::controller::PointTables m_points;
    dcs::controller::BlockTables m_blocks;
    dcs::controller::AoRampList m_ramps;
    dcs::controller::PageMonitorCounts m_pages;
};

} // namespace fixture
