// The automatic matching of same-named points: every DCS input and output point of the chosen
// stations paired with the simulator point that has exactly its name, each pair a new relation at
// the end of the table.
#pragma once

#include "simulator/host/simulator_point_table.h"
#include "simulator/points/point_lists.h"
#include "simulator/relations/relation_table.h"

#include <cstdint>
#include <functional>
#include <span>

namespace dcs::simulator {

struct AutoMatchResult {
    std::int32_t total = 0;   // the work T: the points to visit
    std::int32_t matched = 0; // the relations made
};

// The work of a run: with all stations the sizes of the six lists AI, DI, RT, TC, AO and DO, else
// the points of these lists whose station is one of `stations`.
std::int32_t AutoMatchTotal(const DcsPointLists& points, std::span<const std::int32_t> stations, bool allStations);

// One run. The link bookkeeping is rebuilt from the valid relations already in the table, so that
// their DCS inputs and simulator points count as taken; then the lists are visited in the order
// AI, RT, TC, DI, AO, DO, skipping points of other stations. A point's tag is compared with the
// stored name bytes of the simulator records (exact, case-sensitive); the analog table before the
// digital one, the lowest defined index from 1 first, each simulator point matched at most once
// per run. An input point that is linked already is left alone; it takes a point no DCS output
// writes. An output point takes a point that feeds no DCS input and that no DCS output writes yet;
// one already related to a point of its name is left alone. `begin` is called with the work T once the
// candidates are known; `progress` with the percentage p whenever 0 < p < 100 before a point.
AutoMatchResult AutoMatchPoints(DcsPointLists& points, RelationTable& table, const SimulatorTables& sim,
                                std::span<const std::int32_t> stations, bool allStations,
                                const std::function<void(std::int32_t total)>& begin = {},
                                const std::function<void(std::int32_t percent)>& progress = {});

} // namespace dcs::simulator
