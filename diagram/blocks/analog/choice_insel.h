// CChoiceInsel: 模拟量输入选择功能块 (type 45). Two analog inputs, a digital selector, one output;
// its own fields are the two switching rates.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CChoiceInsel : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CChoiceInsel)
public:
    CChoiceInsel() = default;
    explicit CChoiceInsel(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    double m_rateAi1ToAi2 = 0.0; // "AI1到AI2切换速率："
    double m_rateAi2ToAi1 = 0.0; // "AI2到AI1切换速率："

protected:
    void ExchangeParams(CArchive& ar) override { ar.ExchangeAll(m_rateAi1ToAi2, m_rateAi2ToAi1); }
};

} // namespace dcs::diagram
