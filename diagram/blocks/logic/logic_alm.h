// CLogicAlm: 偏差报警功能块 (type 44), the deviation alarm of AI1 and AI2 at DO: positive and negative deviation limits and dead band (doubles in every record).
#pragma once

#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CLogicAlm : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicAlm)
public:
    CLogicAlm() = default;
    explicit CLogicAlm(const CRect& rect);

    double m_positiveLimit = 0.0; // "正偏差限："
    double m_negativeLimit = 0.0; // "负偏差限："
    double m_deadBand = 0.0;      // "不灵敏带："

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;

};

} // namespace dcs::diagram
