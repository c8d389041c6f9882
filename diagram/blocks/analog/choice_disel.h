// CChoiceDisel: 数字量输入选择功能块 (type 47); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CChoiceDisel : public CQvRect {
    DCS_DECLARE_BLOCK(CChoiceDisel)
public:
    CChoiceDisel() = default;
    explicit CChoiceDisel(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
