// Registration of the analog processing blocks' dialogs.
#include "diagram/ui/blocks/analog/analog_dialogs.h"

#include "diagram/blocks/analog/const.h"
#include "diagram/ui/blocks/analog/const_dlg.h"
#include "diagram/ui/blocks/block_dialog_registry.h"

namespace dcs::diagram {

void RegisterAnalogBlockDialogs(BlockDialogRegistry& r)
{
    r.Add<CConst, CConstDlg>();
}

} // namespace dcs::diagram
