// CLogicComp: 比较器功能块 (type 43), the comparator of AI1 and AI2 at DO: comparison type (stored as a 16-bit word, written as int32) and dead band.
#pragma once

#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CLogicComp : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicComp)
public:
    CLogicComp() = default;
    explicit CLogicComp(const CRect& rect);

    std::int32_t m_comparison = 0; // 0 ">", 1 "<", 2 "=", 3 ">=", 4 "<="
    double m_deadBand = 0.0;       // "不灵敏带："

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;
    void ExchangeRunParams(CArchive& ar) override;
};

} // namespace dcs::diagram
