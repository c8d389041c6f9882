// What a block parameter dialog's "确定" leads to once the dialog's values are in the block: in
// online mode the block's "MSF" frame goes to the station (main copy, log line, partner copy);
// then, whatever the send did, the block is repainted and the document marked modified (the base
// EditProperties), since the block keeps its new values.
#pragma once

#include "diagram/online/controller_link.h"
#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

struct ParameterChangeResult {
    bool frameSent = false; // online mode: the frame went to the send flow (see `outcome`)
    SendOutcome outcome;
};

// `onlineMode` is the editor's debugging flag; `station` the document's station.
ParameterChangeResult CommitParameterChange(ControllerLink& link, int station, CQvRect& block, bool onlineMode,
                                            IDiagramView* view = nullptr);

} // namespace dcs::diagram
