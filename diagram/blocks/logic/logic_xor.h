// CLogicXor: 逻辑异或功能块 (type 38): the exclusive OR of DI1 and DI2 (initial values 1); no parameters.
#pragma once

#include "diagram/blocks/common/kind_block.h"

namespace dcs::diagram {

class CLogicXor : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicXor)
public:
    CLogicXor() = default;
    explicit CLogicXor(const CRect& rect);

    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
