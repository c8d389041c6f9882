// CChoiceOpsel: 模拟量输出选择功能块 (type 46). One analog input routed to one of two outputs by a
// digital selector; its own field is the switching rate.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CChoiceOpsel : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CChoiceOpsel)
public:
    CChoiceOpsel() = default;
    explicit CChoiceOpsel(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    double m_switchRate = 0.0; // "切换速率："

protected:
    void ExchangeParams(CArchive& ar) override { ar.Exchange(m_switchRate); }
};

} // namespace dcs::diagram
