// The dialogs of the pure delay, the differentiator and the integrator: the picture of the block's
// transfer function above the input's initial value and the block's parameters (any number; the
// integrator refuses a k of 0 and puts the previous k back).
#pragma once

#include "diagram/blocks/logic/delay.h"
#include "diagram/blocks/logic/diff.h"
#include "diagram/blocks/logic/integ.h"
#include "diagram/ui/blocks/logic/logic_block_dlg.h"

namespace dcs::diagram {

// 纯延迟功能块
class CDelayDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CDelayDlg(const CDelay& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_delayTime = 0.0;
    double m_initialOutput = 0.0;
    void Apply(CQvRect& block) const override;
};

// 微分功能块
class CDiffDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CDiffDlg(const CDiff& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_timeConstant = 0.0;
    double m_gain = 0.0;
    double m_initialOutput = 0.0;
    void Apply(CQvRect& block) const override;
};

// 积分功能块
class CIntegDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CIntegDlg(const CInteg& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_k = 1.0;
    double m_initialOutput = 0.0;
    void Apply(CQvRect& block) const override;

protected:
    LogicCheck CheckValues() override;
    void Remember() override { m_kBefore = m_k; }
    void PutBack(LogicField field) override;

private:
    double m_kBefore = 1.0;
};

} // namespace dcs::diagram
