// CDiff: 微分功能块 (type 77), the differentiator of AI at AO: time constant, proportional gain, output initial value.
#pragma once

#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CDiff : public CKindBlock {
    DCS_DECLARE_BLOCK(CDiff)
public:
    CDiff() = default;
    explicit CDiff(const CRect& rect);

    double m_timeConstant = 0.0;  // "时间常数："
    double m_gain = 0.0;          // "比例增益："
    double m_initialOutput = 0.0; // "输出初值："

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;

};

} // namespace dcs::diagram
