// CTimeCond: 时间条件功能块 (type 66); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimeCond : public CQvRect {
    DCS_DECLARE_BLOCK(CTimeCond)
public:
    CTimeCond() = default;
    explicit CTimeCond(const CRect& rect);
};

} // namespace dcs::diagram
