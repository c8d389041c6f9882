// CSourceStep: 阶跃信号功能块 (type 0), while enabled: the initial value until the start time has passed,
// then the step value.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CSourceStep : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CSourceStep)
public:
    CSourceStep() = default;
    explicit CSourceStep(const CRect& rect);

    double m_startTime = 0.0;    // "发生时间：" seconds
    double m_stepValue = 1.0;    // "阶跃值："
    double m_initialValue = 0.0; // "初值："

protected:
    // Stored record, run record and online tail: start time, step value, initial value.
    void ExchangeParams(CArchive& ar) override;
    // Axes and a step, scaled to the block.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
