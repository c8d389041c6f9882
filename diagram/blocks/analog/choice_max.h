// CChoiceMax: 最大值功能块 (type 50); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CChoiceMax : public CQvRect {
    DCS_DECLARE_BLOCK(CChoiceMax)
public:
    CChoiceMax() = default;
    explicit CChoiceMax(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
