// Points looked up by name for the whole-table walks of the import and the export: the same
// answers as FindPoint (DCS lists in the order AI, RT, TC, DI, AO, DO; simulator analog before
// digital, the first defined index from 1 of a name), from indexes built once.
#pragma once

#include "simulator/host/simulator_point_table.h"
#include "simulator/points/dcs_index.h"

#include <string>
#include <unordered_map>

namespace dcs::simulator {

class TransferLookup {
public:
    TransferLookup(const DcsPointLists& points, const SimulatorTables& sim);

    // `kind` a kind letter or 'n' (any), replaced by the kind where the point was found.
    const DcsPointRef* dcs(const std::string& name, char& kind) const;
    // The simulator point's index, or -1.
    std::int32_t simulator(const std::string& name, char& kind) const;

private:
    DcsIndex m_dcs;
    std::unordered_map<std::string, std::int32_t> m_analog, m_digital;
};

} // namespace dcs::simulator
