// CLogicDtrig: D触发器功能块 (type 41), the D flip-flop: inputs Sd, Rd, CP (clock), D; output Q. Its clock edge is stored as a 16-bit word and written as int32.
#pragma once

#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CLogicDtrig : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicDtrig)
public:
    CLogicDtrig() = default;
    explicit CLogicDtrig(const CRect& rect);

    std::int32_t m_clockEdge = 0; // 0 rising, 1 falling, 2 either edge

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;
    void ExchangeRunParams(CArchive& ar) override;
};

} // namespace dcs::diagram
