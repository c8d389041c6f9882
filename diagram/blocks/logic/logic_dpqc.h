// CLogicDpqc: 点质量检测功能模块 (type 97): the quality of the analog input point that feeds AI, at DO; no parameters. The compiler requires its input to come from an analog input terminal.
#pragma once

#include "diagram/blocks/common/kind_block.h"

namespace dcs::diagram {

class CLogicDpqc : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicDpqc)
public:
    CLogicDpqc() = default;
    explicit CLogicDpqc(const CRect& rect);

    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
