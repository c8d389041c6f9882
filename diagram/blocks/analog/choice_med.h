// CChoiceMed: 中值选择功能块 (type 49); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CChoiceMed : public CQvRect {
    DCS_DECLARE_BLOCK(CChoiceMed)
public:
    CChoiceMed() = default;
    explicit CChoiceMed(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
