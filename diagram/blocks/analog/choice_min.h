// CChoiceMin: 最小值功能块 (type 51); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CChoiceMin : public CQvRect {
    DCS_DECLARE_BLOCK(CChoiceMin)
public:
    CChoiceMin() = default;
    explicit CChoiceMin(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
