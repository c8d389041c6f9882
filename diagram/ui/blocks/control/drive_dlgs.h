// The device drives' dialogs: CControlDeviceDlg (设备驱动功能块) and CControlDeviceExDlg
// (扩展设备驱动功能块) with the nine drive parameters and the six operation buttons, the device
// drive binding its 19 pins to logic points; CControlEdeviceDlg (电气设备驱动功能块) with its own
// parameters, 21 pin bindings and five buttons.
#pragma once

#include "diagram/blocks/control/control_binding.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/blocks/control/control_edevice.h"
#include "diagram/blocks/control/control_rules.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

class PointBindingList;
class DebugButtonGroup;

// The drive parameters, the description buttons and the operation buttons of both device drives.
class DriveDlg : public CBlockDlg {
    Q_OBJECT
public:
    DriveParams m_params;

protected:
    DriveDlg(const char* className, const char* caption, const CQvRect& block, const DriveParams& params,
             const BlockDialogContext& context, QWidget* parent);
    // The parameter lists and edits, the description buttons and the operation buttons, into `into`.
    void AddDriveControls(QBoxLayout* into, std::function<void()> inputDescription);
};

class CControlDeviceDlg : public DriveDlg {
    Q_OBJECT
public:
    CControlDeviceDlg(const CControlDevice& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    PinBindingState m_bindings;
    void Apply(CQvRect& block) const override;

protected:
    // The block number, then no logic point bound to two pins.
    CheckResult Check() override;
};

class CControlDeviceExDlg : public DriveDlg {
    Q_OBJECT
public:
    CControlDeviceExDlg(const CControlDeviceEx& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    void Apply(CQvRect& block) const override;
};

struct EdeviceParams {
    double SetT1, SetT2, ResetTout, Tover1, Tover2;
    int Mod0, ResetM, LockM, FLL, StM;
};

class CControlEdeviceDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControlEdeviceDlg(const CControlEdevice& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    EdeviceParams m_params;
    PinBindingState m_bindings;
    void Apply(CQvRect& block) const override;

protected:
    CheckResult Check() override;
};

} // namespace dcs::diagram
