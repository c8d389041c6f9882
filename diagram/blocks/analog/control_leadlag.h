// CControlLeadlag: 超前滞后功能块 (type 60), the element (1 + T1 s) / (1 + T2 s).
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CControlLeadlag : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CControlLeadlag)
public:
    CControlLeadlag() = default;
    explicit CControlLeadlag(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    double m_t1 = 0.0; // "超前时间常数T1："
    double m_t2 = 0.0; // "滞后时间常数T2:"

protected:
    void ExchangeParams(CArchive& ar) override { ar.ExchangeAll(m_t1, m_t2); }
};

} // namespace dcs::diagram
