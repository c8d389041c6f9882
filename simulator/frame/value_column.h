// The value column (column 5) of the relation list while the exchange runs: what the value timer
// writes for a valid relation: an AO relation "%.3f" of the received value, a DO relation "%d" of
// the received integer, a relation into the DCS "%.3f" of the simulator's analog value or "%d" of
// its digital byte.
#pragma once

#include "simulator/exchange/value_transfer.h"
#include "simulator/relations/relationship_item.h"

#include <optional>
#include <string>

namespace dcs::simulator {

// Nothing for an invalid relation, an output relation without a link entry, or a simulator
// index outside its value area.
std::optional<std::string> RelationValueText(const CRelationshipItem& relation, const SimulatorValues& values);

} // namespace dcs::simulator
