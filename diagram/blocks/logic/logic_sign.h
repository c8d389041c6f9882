// CLogicSign: 符号判断功能块 (type 39): the sign test of one analog input (initial value 0.0); no parameters.
#pragma once

#include "diagram/blocks/common/kind_block.h"

namespace dcs::diagram {

class CLogicSign : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicSign)
public:
    CLogicSign() = default;
    explicit CLogicSign(const CRect& rect);

    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
