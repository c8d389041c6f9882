// CChoiceHi: 高值选择功能块 (type 52); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CChoiceHi : public CQvRect {
    DCS_DECLARE_BLOCK(CChoiceHi)
public:
    CChoiceHi() = default;
    explicit CChoiceHi(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
