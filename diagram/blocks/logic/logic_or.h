// CLogicOr: 逻辑或功能块 (type 36): the OR of DI1..DI4 (initial values 0) at DO; no parameters of its own.
#pragma once

#include "diagram/blocks/common/kind_block.h"

namespace dcs::diagram {

class CLogicOr : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicOr)
public:
    CLogicOr() = default;
    explicit CLogicOr(const CRect& rect);

    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
