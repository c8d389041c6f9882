// The dialogs of the comparator, the deviation alarm and the point quality check: the analog
// inputs' initial values and the blocks' limits and dead bands (any number).
#pragma once

#include "diagram/blocks/logic/logic_alm.h"
#include "diagram/blocks/logic/logic_comp.h"
#include "diagram/blocks/logic/logic_dpqc.h"
#include "diagram/ui/blocks/logic/logic_block_dlg.h"

namespace dcs::diagram {

// 比较器功能块: the comparison (radio buttons in the order of kComparisonItems) and the dead band.
class CLogicCompDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicCompDlg(const CLogicComp& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    int m_comparison = 0;
    double m_deadBand = 0.0;
    void Apply(CQvRect& block) const override;
};

// 偏差报警功能块: positive and negative deviation limits and dead band.
class CLogicAlmDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicAlmDlg(const CLogicAlm& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_positiveLimit = 0.0;
    double m_negativeLimit = 0.0;
    double m_deadBand = 0.0;
    void Apply(CQvRect& block) const override;
};

// 点质量检测功能模块: the input's initial value only.
class CLogicDpqcDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicDpqcDlg(const CLogicDpqc& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
