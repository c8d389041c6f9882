// Every family's block dialogs in one registry.
#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/analog/analog_dialogs.h"
#include "diagram/ui/blocks/io/io_dialogs.h"

namespace dcs::diagram {

const BlockDialogRegistry& BlockDialogs()
{
    static const BlockDialogRegistry registry = [] {
        BlockDialogRegistry r;
        RegisterAnalogBlockDialogs(r);
        RegisterIoBlockDialogs(r);
        return r;
    }();
    return registry;
}

} // namespace dcs::diagram
