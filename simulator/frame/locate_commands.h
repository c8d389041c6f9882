// The locate commands of the main frame: the first or the last row of a point group, scrolled to
// the top or to the bottom of its list. The DCS groups (AI, DI, RT, TC, AO, DO) are rows of the DCS
// point list, the simulator groups (PAT analog, PDT digital) rows of the simulator point list; the
// document keeps the rows of each group.
#pragma once

#include "simulator/document/nexlo_doc.h"

#include <optional>
#include <span>

namespace dcs::simulator {

struct LocateCommand {
    int id;
    CNexloDoc::RowKind group;
    bool last; // the last row (to the bottom of the page), else the first (to the top)
};

// The sixteen commands in the order of the table (first, then last, of each group).
std::span<const LocateCommand> locateCommands();
std::optional<LocateCommand> locateCommand(int id);
// Its menu text: "定位到AI数据点开始", "定位到AI数据点结束", ...
std::string locateCommandText(const LocateCommand& command);

} // namespace dcs::simulator
