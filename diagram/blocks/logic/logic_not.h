// CLogicNot: 逻辑非功能块 (type 37): the inverse of its digital input (initial value 1); no parameters.
#pragma once

#include "diagram/blocks/common/kind_block.h"

namespace dcs::diagram {

class CLogicNot : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicNot)
public:
    CLogicNot() = default;
    explicit CLogicNot(const CRect& rect);

    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
