// CConst: 常系数功能块 (type 74). One analog input and output; its own field is the constant K,
// which its face shows.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CConst : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CConst)
public:
    CConst() = default; // K starts at 1.0 here too, before a stored value is read
    explicit CConst(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    double m_k = 1.0; // "常数值K："

protected:
    void ExchangeParams(CArchive& ar) override { ar.Exchange(m_k); }
    void CopyParamsTo(CQvRect& to) const override { static_cast<CConst&>(to).m_k = m_k; }
};

} // namespace dcs::diagram
