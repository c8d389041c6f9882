// The properties of a block (a double click on it in the view): its dialog, on "确定" the values
// written back into the block, then the online change (the block's "MSF" frame to the station's
// controller while debugging runs, the change logged) and the repaint with the document marked
// modified. "取消" changes nothing. A block without a dialog of its own gets the base properties
// step only.
#pragma once

#include "diagram/online/parameter_change.h"
#include "diagram/ui/blocks/block_dialog_registry.h"

namespace dcs::diagram {

class ControllerLink;

// What editing a block needs of the window that asks.
struct BlockEditServices {
    // With the editor's debugging flag, read when "确定" has closed the dialog.
    BlockDialogContext context;
    // The view's link to the station's controller; null: nothing is sent.
    ControllerLink* link = nullptr;
    // The window the dialog opens over.
    QWidget* parent = nullptr;
};

struct BlockEditOutcome {
    enum class Result { NoDialog, Cancelled, Applied } result = Result::NoDialog;
    ParameterChangeResult change; // what the online change did (after "确定")
};

BlockEditOutcome EditBlockProperties(CQvObj& obj, const BlockEditServices& services, IDiagramView* view,
                                     const BlockDialogRegistry& registry = BlockDialogs());

} // namespace dcs::diagram
