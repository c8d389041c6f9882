// CControlPidDlg (PID控制功能块) and CControlPidExDlg (PID优化模块): the input values of the PID
// blocks, their fourteen (twelve) real parameters, the action direction and the output mode; the PID
// block also binds PV, SP and AO to numeric points and DO to a logic point.
#pragma once

#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/control_pid_ex.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

class PointBindingPanel;

// The parameters that both PID blocks have, in their dialog's order.
struct PidParameters {
    double k1, k2, k3, derivativeGain, pvGain, pvBias, spGain, spBias;
    double outputRangeHigh = 100.0, outputRangeLow = 0.0; // the PID block only
    double outputHigh, outputLow, deviationAlarm, outputRate;
    int action, outputMode;
};

class CControlPidDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControlPidDlg(const CControlPid& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    PidParameters m_params;
    PointBindingPanel* Bindings() const { return m_bindings; }
    void Apply(CQvRect& block) const override;

protected:
    // The common check, then PV, SP and AO on distinct points.
    CheckResult Check() override;

private:
    PointBindingPanel* m_bindings;
};

class CControlPidExDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControlPidExDlg(const CControlPidEx& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    PidParameters m_params;
    void Apply(CQvRect& block) const override;
    // The OK check is the common one: a number in use on the page is refused, so that the partner
    // checks, the jump and the compiler's messages name one block.
};

} // namespace dcs::diagram
