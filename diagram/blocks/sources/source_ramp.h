// CSourceRamp: 斜坡信号功能块 (type 1), while enabled: the initial value until the start time has passed,
// then rising by the slope per second.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CSourceRamp : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CSourceRamp)
public:
    CSourceRamp() = default;
    explicit CSourceRamp(const CRect& rect);

    double m_slope = 1.0;        // "斜率值：" output units per second
    double m_startTime = 0.0;    // "发生时间：" seconds
    double m_initialValue = 0.0; // "初值："

protected:
    // Stored record, run record and online tail: start time, slope, initial value.
    void ExchangeParams(CArchive& ar) override;
    // Axes and a ramp, scaled to the block.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
