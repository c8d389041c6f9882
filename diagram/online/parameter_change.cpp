// The online parameter change after a block dialog's OK.
#include "diagram/online/parameter_change.h"

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

// In online mode sends the block's change frame and log text through the link, then in either mode
// runs the base edit step.
ParameterChangeResult CommitParameterChange(ControllerLink& link, int station, CQvRect& block, bool onlineMode,
                                            IDiagramView* view)
{
    ParameterChangeResult r;
    if (onlineMode) {
        r.frameSent = true;
        r.outcome = link.SendToStation(station, BuildOnlineChangeFrame(block, station),
                                       ParameterChangeLogText(station, block));
    }
    // The qualified name runs CQvObj's own version, even if the block's class overrides it.
    block.CQvObj::EditProperties(view);
    return r;
}

} // namespace dcs::diagram
