// CChoiceLow: 低值选择功能块 (type 53); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CChoiceLow : public CQvRect {
    DCS_DECLARE_BLOCK(CChoiceLow)
public:
    CChoiceLow() = default;
    explicit CChoiceLow(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
