// CChoiceDg2of3: 数字信号三选二功能块 (type 54); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CChoiceDg2of3 : public CQvRect {
    DCS_DECLARE_BLOCK(CChoiceDg2of3)
public:
    CChoiceDg2of3() = default;
    explicit CChoiceDg2of3(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
