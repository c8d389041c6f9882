// CInteg: 积分功能块 (type 76), the integrator of AI at AO: constant coefficient k and output initial value.
#pragma once

#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CInteg : public CKindBlock {
    DCS_DECLARE_BLOCK(CInteg)
public:
    CInteg() = default;
    explicit CInteg(const CRect& rect);

    double m_k = 1.0;             // "常系数K:"
    double m_initialOutput = 0.0; // "输出初值："

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;

};

} // namespace dcs::diagram
