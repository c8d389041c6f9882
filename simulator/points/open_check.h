// The check of an opened relation table against the DCS point lists and the simulator host's
// point tables, which rebuilds all link bookkeeping; and the lighter road of opening without
// the check, which rebuilds the DCS link marks from the saved link lists.
//
// Findings of the check (one check entry each):
//   'a' the DCS input point is already linked            removed, re-added as invalid
//   'd' the DCS point is not in the point database       removed, re-added as invalid
//   's' the simulator point is not in its table          removed, re-added as invalid
//   'o' towards a DCS input, the simulator point is
//       already written by a DCS output                  removed, re-added as invalid
//   'i' from a DCS output, the simulator point already
//       feeds DCS inputs                                  removed, re-added as invalid
//   'h' from a DCS output, the simulator point is
//       already written by another DCS output            removed, re-added as invalid
//   't' analog and digital mixed                         kept, valid
//   'n' a name differed from the databases; the
//       relation now carries the databases' name         kept, valid
#pragma once

#include "simulator/host/simulator_point_table.h"
#include "simulator/points/dcs_index.h"
#include "simulator/points/point_lists.h"
#include "simulator/relations/relation_table.h"

#include <optional>
#include <string>
#include <vector>

namespace dcs::simulator {

// How each side of a relation is found: the DCS point by its number (else by its tag), the
// simulator point by its index (else by its name).
struct CheckOptions {
    bool dcsByNumber = true;
    bool simByIndex = false;
};

// One finding of the check.
struct CRelationEntry {
    // The relation (for 'n' with the names it carries now).
    std::string m_strDcsName;
    char m_cDcsKind = 0;
    std::int32_t m_nDcsNumber = -1;
    char m_cDirection = 0;
    std::string m_strSimName;
    char m_cSimType = 0;
    std::int32_t m_nSimIndex = -1;
    // For 'n': the names before they were replaced.
    std::string m_strOldDcsName;
    std::string m_strOldSimName;
    char m_cCode = 0;
    std::string m_strFile; // the relation table file being opened
};

// Checks every relation of the table in order. The DCS link marks must be clear. The simulator
// link arrays and the check list are emptied first; the bookkeeping of the relations that stay
// is rebuilt; removed relations come back at the end of the table as invalid copies, in the order
// of their findings. A simulator index of 50000 or more cannot be booked and counts as not found.
void CheckRelations(RelationTable& table, DcsPointLists& points, const SimulatorTables& sim,
                    const CheckOptions& options, const std::string& file, std::vector<CRelationEntry>& m_listCheck);

// Checks one relation as CheckRelations does, appending its findings to `check`; when it passes
// (findings 't' and 'n' allow it) its names and index are brought up to date and its links booked
// on both sides. False when it is to be removed; nothing is booked then.
bool CheckRelation(CRelationshipItem& r, RelationTable& table, const DcsIndex& dcs, const SimulatorTables& sim,
                   const CheckOptions& options, const std::string& file, std::vector<CRelationEntry>& check);

// The link bookkeeping rebuilt from the valid relations alone: every mark and simulator link array
// cleared, then each valid relation booked as the check books it (the DCS point by its number, the
// simulator point by its index).
void BookValidRelations(RelationTable& table, DcsPointLists& points);

// Undoes the bookkeeping of every relation whose simulator point is not defined (any more) in its
// table: '>' lowers the simulator point's output count and clears the DCS input's mark; '<'
// clears the simulator point's has-input mark and lowers the AO or DO record's link count (its
// output mark cleared at 0). The relations stay in the table. Counts never go below 0.
void ReleaseVanishedSimulatorLinks(RelationTable& table, DcsPointLists& points, const SimulatorTables& sim);

// Opening without the check: the DCS input marks from the saved link lists; the output marks from
// the saved AO and DO lists when the file's version has them in use, else from the relations;
// then ReleaseVanishedSimulatorLinks. The simulator link arrays stay as loaded.
void RebuildLinkMarks(RelationTable& table, DcsPointLists& points, const SimulatorTables& sim);

// Before saving: the six saved link lists from the DCS link marks. Nothing, or the message of a
// kind whose links do not fit the file's 10000 entries (the lists then stay as they were).
std::optional<std::string> FillSavedLinkLists(const DcsPointLists& points, RelationTable& table);

} // namespace dcs::simulator
