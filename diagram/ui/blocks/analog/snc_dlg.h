// CControlSncDlg: 基于单个神经元的自适应控制功能块, the single-neuron controller's input values,
// its eight real parameters and its point bindings.
#pragma once

#include "diagram/blocks/analog/control_snc.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

class PointBindingPanel;

class CControlSncDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControlSncDlg(const CControlSnc& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_learningRate, m_initialGain, m_gainCorrection, m_deadBand;
    double m_outputHigh, m_outputLow, m_deviationAlarm, m_outputRate;
    PointBindingPanel* Bindings() const { return m_bindings; }
    void Apply(CQvRect& block) const override;

protected:
    // Number above 0, the two gains above 0, number free on the page, distinct points.
    CheckResult Check() override;

private:
    PointBindingPanel* m_bindings;
};

} // namespace dcs::diagram
