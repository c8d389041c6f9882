// Relations for the tests of the checks over relation tables: one written as a row of its fields
// and added to a table, and a table's relations read back as "DCS/SIM" names.
#pragma once

#include "simulator/relations/relation_table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dcs::simulator::testing {

struct RelationRow {
    const char* dcs;
    char kind;
    std::int32_t number;
    const char* sim;
    char type;
    std::int32_t index;
};

// Appends the relation; its direction follows from the DCS kind.
inline void addRelation(RelationTable& t, const RelationRow& r)
{
    auto item = std::make_shared<CRelationshipItem>();
    item->m_strDcsName = r.dcs;
    item->m_cDcsKind = r.kind;
    item->m_nDcsNumber = r.number;
    item->m_cDirection = isDcsOutputKind(r.kind) ? kToSimulator : kToDcs;
    item->m_strSimName = r.sim;
    item->m_cSimType = r.type;
    item->m_nSimIndex = r.index;
    t.m_listRelation.AddTail(item);
}

// "DCS/SIM" of each relation in order, " invalid" after an invalid one.
inline std::vector<std::string> relationNames(const RelationTable& t)
{
    std::vector<std::string> v;
    for (const auto& r : t.m_listRelation)
        v.push_back(r->m_strDcsName + "/" + r->m_strSimName + (r->m_bValid ? "" : " invalid"));
    return v;
}

} // namespace dcs::simulator::testing
