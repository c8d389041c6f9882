// Relations written into a workbook: the cells of each relation from row 3, filled into the
// export template.
#pragma once

#include "platform/workbook/sheet_fill.h"
#include "simulator/host/simulator_point_table.h"
#include "simulator/points/point_lists.h"
#include "simulator/relations/relation_table.h"

#include <functional>
#include <string>
#include <vector>

namespace dcs::simulator {

constexpr const char* kExportTemplateTitle = "Nexlo导出模板";

// The kind texts of the letters: "AV", "DV"; "AO", "DO", "AI", "DI", "RT", "TC"; "ERRORTYPE" for
// any other letter.
std::string SimKindText(char letter);
std::string DcsKindText(char letter);

// Columns 1 to 5 of every relation in list order from row 3: SIM name, SIM kind, DCS name, DCS
// kind and the description of the DCS point found by name and kind (no cell when it is gone).
// `advance` is called once per relation.
std::vector<workbook::FillCell> ExportCells(const RelationTable& table, const DcsPointLists& points,
                                            const SimulatorTables& sim, const std::function<void()>& advance = {});

} // namespace dcs::simulator
