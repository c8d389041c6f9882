// CChoiceDosel: 数字量输出选择功能块 (type 48); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CChoiceDosel : public CQvRect {
    DCS_DECLARE_BLOCK(CChoiceDosel)
public:
    CChoiceDosel() = default;
    explicit CChoiceDosel(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;
};

} // namespace dcs::diagram
