// CSourceRandom: 随机信号功能块 (type 7), while enabled: a new value between the lower and the upper limit
// every scan.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CSourceRandom : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CSourceRandom)
public:
    CSourceRandom() = default;
    explicit CSourceRandom(const CRect& rect);

    double m_upperLimit = 1.0;  // "信号上限："
    double m_lowerLimit = -1.0; // "信号下限："

protected:
    // Stored record, run record and online tail: upper limit, lower limit.
    void ExchangeParams(CArchive& ar) override;
    // Axes and a jagged line.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
