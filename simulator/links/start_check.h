// The start check of the value exchange: every relation of the relation table checked against the
// simulator point tables and the DCS point lists, relations that no longer fit disabled with their
// link marks undone, the findings written to the check log "检测错误记录.txt" (one line each, CR LF)
// and counted as errors or notes, and from the valid relations the link tables, the number indexes
// and the two output relation arrays built.
#pragma once

#include "platform/log/log.h"
#include "simulator/host/simulator_point_table.h"
#include "simulator/links/link_tables.h"
#include "simulator/points/point_lists.h"
#include "simulator/relations/relation_table.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace dcs::simulator {

constexpr const char* kCheckLogFile = "检测错误记录.txt";

// The views' row marks that follow the link marks (each may be left empty).
struct CheckViewHooks {
    std::function<void(char dcsKind, std::int32_t number, bool linked)> SetDcsRowMark;
    // `written`: the mark of a point written by a DCS output (else the mark of one feeding DCS inputs).
    std::function<void(char simType, std::int32_t index, bool linked, bool written)> SetSimulatorRowMark;
    // The first row of the relation list whose relation is invalid, to be redrawn.
    std::function<void(std::size_t row)> RedrawRelationRow;
};

struct StartCheck {
    RelationTable& table;
    DcsPointLists& points;
    SimulatorTables sim;                    // with the counts of the control block as they are now
    std::span<const std::int32_t> stations; // the process stations in ascending order
    std::filesystem::path logFile;          // the check log in the program folder
    Log& log;                               // message boxes
    CheckViewHooks views;
};

struct StartCheckResult {
    bool ok = false; // false: a link table overflowed, the exchange does not start
    int errors = 0;
    int notes = 0;
};

// The output relation arrays: copies of the enabled DCS-to-simulator relations, their links to
// their AO or DO entries.
struct OutputRelations {
    std::vector<CRelationshipItem> ao;
    std::vector<CRelationshipItem> dout;
};

StartCheckResult CheckRelationTable(const StartCheck& check, LinkTables& links, OutputRelations& outputs);

} // namespace dcs::simulator
