// CControl2IBDlg (2输入平衡功能模块): the values of the two-input balance block's inputs;
// CControlMABalanceDlg (8输入平衡功能块): the eight-input balance block's input values, output
// limits and output choice.
#pragma once

#include "diagram/blocks/analog/control2_ib.h"
#include "diagram/blocks/analog/control_ma_balance.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

class CControl2IBDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControl2IBDlg(const CControl2IB& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CControlMABalanceDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControlMABalanceDlg(const CControlMABalance& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_outputHigh = 0.0;
    double m_outputLow = 0.0;
    int m_outputSelect = 0;
    void Apply(CQvRect& block) const override;
};

} // namespace dcs::diagram
