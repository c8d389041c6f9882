// CLinearityDgsum: 数字信号加法器功能块 (type 81), the digital signal adder: AO = K1 DI1 + K2 DI2 + K3 DI3 + K4 DI4; the four coefficients are doubles in every record. Its face has no label.
#pragma once

#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CLinearityDgsum : public CKindBlock {
    DCS_DECLARE_BLOCK(CLinearityDgsum)
public:
    CLinearityDgsum() = default;
    explicit CLinearityDgsum(const CRect& rect);

    double m_k1 = 0.0, m_k2 = 0.0, m_k3 = 0.0, m_k4 = 0.0;

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;

};

} // namespace dcs::diagram
