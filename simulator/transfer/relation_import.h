// Relations read from a workbook: the counting of the data rows of its first sheet, the kind
// letters of the kind texts, and the import of the rows into an emptied relation table with the
// checks of both point sides, the link bookkeeping and the log entries of the rejected rows.
#pragma once

#include "platform/workbook/workbook.h"
#include "simulator/host/simulator_point_table.h"
#include "simulator/points/point_lists.h"
#include "simulator/relations/relation_table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dcs::simulator {

// Data begin at this row; the run of empty rows that ends the table is longer than this.
constexpr std::int32_t kFirstDataRow = 3;
constexpr std::int32_t kMaxEmptyRun = 30;
constexpr const char* kTableEnd = "#END#";

// The texts of columns 1 to 4 of a data row, trimmed of spaces.
struct ImportRow {
    std::string simName, simKind, dcsName, dcsKind;
};

// The number of data rows from row 3: a row counts when one of its columns 1 to 5 holds text
// before any other value; the table ends at "#END#" in column 1 (that row not counted), after
// the first row whose first text is "#END#" in another column (that row counted), or at a run of
// more than 30 empty rows (the run not counted).
std::int32_t CountDataRows(const workbook::Sheet& sheet);
// A cell's text as the import reads it: text trimmed of spaces; every other value empty.
std::string CellText(const workbook::Sheet& sheet, std::int32_t row, std::int32_t column);
// The rows 3 .. count + 2.
std::vector<ImportRow> ReadImportRows(const workbook::Sheet& sheet, std::int32_t count);

// Kind letters of the texts: "AV" 'A', "DV" 'D'; "AO" 'A', "DO" 'D', "AI" 'a', "DI" 'd', "RT" 'r',
// "TC" 't'; anything else 'n' (searched in every list).
char SimKindLetter(const std::string& text);
char DcsKindLetter(const std::string& text);

// One line of the import log: the data row (1 for spreadsheet row 3), the row's four texts
// joined with "|", and the reason code (`t`, a warning, or an error code).
struct ImportLogEntry {
    std::int32_t row = 0;
    std::string texts;
    char reason = 0;
    bool warning() const { return reason == 't'; }
    friend bool operator==(const ImportLogEntry&, const ImportLogEntry&) = default;
};

struct ImportResult {
    std::vector<ImportLogEntry> log;
    std::int32_t errors = 0;
    std::int32_t added = 0;
};

// Imports the rows into `table` (whose relation list and link marks the caller emptied),
// appending a relation for each row that passes the checks and booking its links on both sides.
// `progress` is called with the text and the number of steps to advance, as the row loop goes.
ImportResult ImportRelations(const std::vector<ImportRow>& rows, DcsPointLists& points, const SimulatorTables& sim,
                             RelationTable& table,
                             const std::function<void(const std::string& text)>& progress = {});

// The progress of the import: step 100 / N, at least 1.
std::int32_t ImportProgressStep(std::int32_t rows);

} // namespace dcs::simulator
