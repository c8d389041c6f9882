// Every family's block dialogs in one registry.
#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/analog/analog_dialogs.h"
#include "diagram/ui/blocks/control/control_dialogs.h"
#include "diagram/ui/blocks/io/io_dialogs.h"
#include "diagram/ui/blocks/logic/logic_dialogs.h"
#include "diagram/ui/blocks/math/math_dialogs.h"
#include "diagram/ui/blocks/sources/source_dialogs.h"

namespace dcs::diagram {

const BlockDialogRegistry& BlockDialogs()
{
    static const BlockDialogRegistry registry = [] {
        BlockDialogRegistry r;
        RegisterAnalogBlockDialogs(r);
        RegisterIoBlockDialogs(r);
        RegisterLogicBlockDialogs(r);
        RegisterControlBlockDialogs(r);
        RegisterMathBlockDialogs(r);
        RegisterSourceBlockDialogs(r);
        return r;
    }();
    return registry;
}

} // namespace dcs::diagram
