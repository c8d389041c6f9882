// The dialogs of the RS and D flip-flops and the counter: their inputs' initial values, the clock
// edge, the counting direction and the maximum count.
#pragma once

#include "diagram/blocks/logic/logic_count.h"
#include "diagram/blocks/logic/logic_dtrig.h"
#include "diagram/blocks/logic/logic_rstrig.h"
#include "diagram/ui/blocks/logic/logic_block_dlg.h"

namespace dcs::diagram {

// RS触发器功能块
class CLogicRstrigDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicRstrigDlg(const CLogicRstrig& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

// D触发器功能块
class CLogicDtrigDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicDtrigDlg(const CLogicDtrig& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    int m_clockEdge = 0;
    void Apply(CQvRect& block) const override;
};

// 计数器功能块: the maximum count must fit the diagram file (0..65535); a refused count comes back
// as it was.
class CLogicCountDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicCountDlg(const CLogicCount& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    int m_clockEdge = 0;
    int m_direction = 0;
    int m_maxCount = 0;
    void Apply(CQvRect& block) const override;

protected:
    LogicCheck CheckValues() override;
    void Remember() override { m_maxCountBefore = m_maxCount; }
    void PutBack(LogicField field) override;

private:
    int m_maxCountBefore = 0;
};

} // namespace dcs::diagram
