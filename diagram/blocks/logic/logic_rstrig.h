// CLogicRstrig: RS触发器功能块 (type 40): the RS flip-flop, inputs Rd (reset) and Sd (set), output Q; no parameters.
#pragma once

#include "diagram/blocks/common/kind_block.h"

namespace dcs::diagram {

class CLogicRstrig : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicRstrig)
public:
    CLogicRstrig() = default;
    explicit CLogicRstrig(const CRect& rect);

    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
