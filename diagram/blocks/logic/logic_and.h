// CLogicAnd: 逻辑与功能块 (type 35): the AND of DI1..DI4 (initial values 1) at DO; no parameters of its own.
#pragma once

#include "diagram/blocks/common/kind_block.h"

namespace dcs::diagram {

class CLogicAnd : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicAnd)
public:
    CLogicAnd() = default;
    explicit CLogicAnd(const CRect& rect);

    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
