// Registration of the analog processing blocks' dialogs.
#include "diagram/ui/blocks/analog/analog_dialogs.h"

#include "diagram/ui/blocks/analog/balance_dialogs.h"
#include "diagram/ui/blocks/analog/const_dlg.h"
#include "diagram/ui/blocks/analog/ctf_dialogs.h"
#include "diagram/ui/blocks/analog/leadlag_dlg.h"
#include "diagram/ui/blocks/analog/pid_dialogs.h"
#include "diagram/ui/blocks/analog/selection_dialogs.h"
#include "diagram/ui/blocks/analog/senint_dialogs.h"
#include "diagram/ui/blocks/analog/snc_dlg.h"
#include "diagram/ui/blocks/block_dialog_registry.h"

namespace dcs::diagram {

// Pairs the analog block classes with the dialogs that edit them by entering them in the registry
// passed in, so that the right dialog can be found from a block. The pairs are template arguments,
// which is why the headers of all these dialogs are included here. A new analog block with a
// dialog needs its own line.
void RegisterAnalogBlockDialogs(BlockDialogRegistry& r)
{
    // The pairs must match: a dialog's Apply may cast the block to its class with static_cast,
    // which does not check the type at run time.
    r.Add<CChoiceInsel, CChoiceInselDlg>();
    r.Add<CChoiceOpsel, CChoiceOpselDlg>();
    r.Add<CChoiceMed, CChoiceMedDlg>();
    r.Add<CChoiceMax, CChoiceMaxDlg>();
    r.Add<CChoiceMin, CChoiceMinDlg>();
    r.Add<CChoiceHi, CChoiceHiDlg>();
    r.Add<CChoiceLow, CChoiceLowDlg>();
    r.Add<CChoiceDisel, CChoiceDiselDlg>();
    r.Add<CChoiceDosel, CChoiceDoselDlg>();
    r.Add<CChoiceDg2of3, CChoiceDg2of3Dlg>();
    r.Add<CConst, CConstDlg>();
    r.Add<CControl2Senint, CControl2SenintDlg>();
    r.Add<CControl3Senint, CControl3SenintDlg>();
    r.Add<CControl2IB, CControl2IBDlg>();
    r.Add<CControlMABalance, CControlMABalanceDlg>();
    r.Add<CControlLeadlag, CControlLeadlagDlg>();
    r.Add<CControlPid, CControlPidDlg>();
    r.Add<CControlPidEx, CControlPidExDlg>();
    r.Add<CControlSnc, CControlSncDlg>();
    r.Add<CCtf1, CCtf1Dlg>();
    r.Add<CCtf2, CCtf2Dlg>();
}

} // namespace dcs::diagram
