// Registration of the operator control blocks' dialogs.
#include "diagram/ui/blocks/control/control_dialogs.h"

#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/control/anms_dlgs.h"
#include "diagram/ui/blocks/control/drive_dlgs.h"
#include "diagram/ui/blocks/control/station_dlgs.h"

namespace dcs::diagram {

// Pairs each control block class with the dialog that edits it. The dialogs' Apply methods cast
// the block without a check, so a class must be registered with the dialog written for it, or for
// a base of it.
void RegisterControlBlockDialogs(BlockDialogRegistry& r)
{
    r.Add<CControlAnms, CControlAnmsDlg>();
    r.Add<CControlAnmsEx, CControlAnmsExDlg>();
    r.Add<CControlDevice, CControlDeviceDlg>();
    r.Add<CControlDeviceEx, CControlDeviceExDlg>();
    r.Add<CControlEdevice, CControlEdeviceDlg>();
    r.Add<CControlStep, CControlStepDlg>();
    r.Add<CControlDgms, CControlDgmsDlg>();
    r.Add<CControlSetpoint, CControlSetpointDlg>();
    r.Add<CControlDSetpoint, CControlDSetpointDlg>();
}

} // namespace dcs::diagram
