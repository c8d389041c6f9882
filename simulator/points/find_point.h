// Looking a point up by name: a DCS point in the lists in the order AI, RT, TC, DI, AO, DO, or a
// simulator point in the analog and then the digital point table.
#pragma once

#include "simulator/host/simulator_point_table.h"
#include "simulator/points/point_lists.h"

#include <cstdint>
#include <string>

namespace dcs::simulator {

constexpr char kDcsSide = 'd';
constexpr char kSimulatorSide = 's';
constexpr char kAnyKind = 'n';

// `side` is 'd' (DCS) or 's' (simulator); `kind` a kind letter or 'n' (any), replaced on success
// by the letter of the list or table where the point was found. DCS: the first record whose tag
// is the name, its point number in `number`. Simulator: the first defined index from 1 whose name
// (its first 19 characters) is the name, in `number`; `record` stays null. An unknown side or an
// empty name returns false and leaves the outputs untouched; otherwise they start as null and -1.
bool FindPoint(const DcsPointLists& points, const SimulatorTables& sim, const std::string& name, char side, char& kind,
               CObject*& record, std::int32_t& number);

} // namespace dcs::simulator
