// CControl2IB: 2输入平衡功能块 (type 98); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CControl2IB : public CQvRect {
    DCS_DECLARE_BLOCK(CControl2IB)
public:
    CControl2IB() = default;
    explicit CControl2IB(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
