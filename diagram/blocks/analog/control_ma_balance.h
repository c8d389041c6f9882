// CControlMABalance: 8输入平衡功能块 (type 62). An analog input, eight tracking signals and
// switches; its own fields are the output limits and the choice of output value.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CControlMABalance : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CControlMABalance)
public:
    CControlMABalance() = default;
    explicit CControlMABalance(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    double m_outputHigh = 0.0; // "模拟量输出高限:"
    double m_outputLow = 0.0;  // "模拟量输出低限:"
    int m_outputSelect = 0;    // "输出值选择：" 0 所有输入均值, 1 最大值, 2 最小值

protected:
    void ExchangeParams(CArchive& ar) override { ar.ExchangeAll(m_outputHigh, m_outputLow, m_outputSelect); }
};

} // namespace dcs::diagram
