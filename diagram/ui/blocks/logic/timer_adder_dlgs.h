// The dialogs of the cyclic timer (the SET input's initial value and the repeating moment: month,
// day, hour, minute, second; a changed field out of its range is refused and comes back) and of
// the digital signal adder (four inputs' initial values and their coefficients K1..K4).
#pragma once

#include "diagram/blocks/logic/cyc_timer.h"
#include "diagram/blocks/logic/linearity_dgsum.h"
#include "diagram/ui/blocks/logic/logic_block_dlg.h"

namespace dcs::diagram {

// 周期定时器功能块
class CCycTimerDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CCycTimerDlg(const CCycTimer& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    CycTime m_time;
    void Apply(CQvRect& block) const override;

protected:
    LogicCheck CheckValues() override;
    void Remember() override { m_before = m_time; }
    void PutBack(LogicField field) override;

private:
    CycTime m_before;
};

// 数字信号加法器功能块
class CLinearityDgsumDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLinearityDgsumDlg(const CLinearityDgsum& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_k1 = 0.0, m_k2 = 0.0, m_k3 = 0.0, m_k4 = 0.0;
    void Apply(CQvRect& block) const override;
};

} // namespace dcs::diagram
