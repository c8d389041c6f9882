// CCtf2: 连续传递函数（二） (type 79), the transfer function k / (Ts + 1)^n.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CCtf2 : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CCtf2)
public:
    CCtf2() = default;
    explicit CCtf2(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    double m_gain = 1.0;          // "比例系数："
    double m_timeConstant = 1.0;  // "时间常数："
    int m_order = 1;              // "阶数：" (stored as a word)
    double m_initialOutput = 0.0; // "输出初始值："

protected:
    void ExchangeParams(CArchive& ar) override;
    void ExchangeRunParams(CArchive& ar) override;
    void CopyParamsTo(CQvRect& to) const override;
};

} // namespace dcs::diagram
