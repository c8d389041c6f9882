// The dialogs of the step sequencer (步序控制器功能块), the digital manual station (数字手动站功能块)
// and the two set-point generators (模拟量给定值发生器功能块, 数字量给定值发生器功能块), the
// latter three with their point bindings and debug-operation buttons.
#pragma once

#include "diagram/blocks/control/control_binding.h"
#include "diagram/blocks/control/control_d_setpoint.h"
#include "diagram/blocks/control/control_dgms.h"
#include "diagram/blocks/control/control_setpoint.h"
#include "diagram/blocks/control/control_step.h"
#include "diagram/ui/blocks/block_dialog.h"
#include "diagram/ui/blocks/control/operator_commands.h"

#include <array>
#include <memory>

class QComboBox;
class QPushButton;

namespace dcs::diagram {

class CControlStepDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControlStepDlg(const CControlStep& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    std::int32_t m_maxSteps;
    std::array<std::int32_t, CControlStep::kMaxSteps> m_setTimes;
    std::array<std::int32_t, CControlStep::kMaxSteps> m_limitTimes;
    void Apply(CQvRect& block) const override;

protected:
    CheckResult Check() override;
};

class CControlDgmsDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControlDgmsDlg(const CControlDgms& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    std::int32_t m_manualOutput;
    std::int32_t m_mode;
    PinBindingState m_bindings; // PV, SI, DO, SO
    void Apply(CQvRect& block) const override;

protected:
    // The block number, then the four points pairwise distinct.
    CheckResult Check() override;
};

class CControlSetpointDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControlSetpointDlg(const CControlSetpoint& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_initialOutput;
    PinBindingState m_binding;
    // The debug values, 0.0 when the dialog opens.
    double m_increase = 0.0;
    double m_decrease = 0.0;
    double m_direct = 0.0;
    void Apply(CQvRect& block) const override;
};

// The operate area of the digital set-point generator's dialog: a press inside it sends "MAO", the
// next release (wherever it ends) "HAO", on the press's connections, so that the controller takes
// them in that order. A press that shows a box ends with it (the box takes the button-up): its
// "HAO" follows at once. It covers the disabled "操作" button.
class OperateArea : public QWidget {
    Q_OBJECT
public:
    OperateArea(const BlockDialogContext& context, int sequence, QWidget* parent);
    bool Pressed() const { return m_pressed; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Release();

    const BlockDialogContext& m_context;
    int m_sequence;
    bool m_pressed = false;
    bool m_pressing = false;   // the press is being sent (a box of it may be up)
    bool m_releaseDue = false; // a button-up came meanwhile
    std::unique_ptr<PartedOperatorCommand> m_command;
    QPushButton* m_button;
};

class CControlDSetpointDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControlDSetpointDlg(const CControlDSetpoint& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    int m_modeItem;              // the chosen working-mode item
    std::int64_t m_pulseTime;    // milliseconds, for "脉冲"
    PinBindingState m_binding;
    OperateArea* Area() const { return m_area; }
    void Apply(CQvRect& block) const override;

protected:
    // The pulse time within 0..100000 for "脉冲", then the block number.
    CheckResult Check() override;

private:
    OperateArea* m_area;
};

} // namespace dcs::diagram
