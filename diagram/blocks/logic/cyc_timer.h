// CCycTimer: 周期定时器功能块 (type 68); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CCycTimer : public CQvRect {
    DCS_DECLARE_BLOCK(CCycTimer)
public:
    CCycTimer() = default;
    explicit CCycTimer(const CRect& rect);
};

} // namespace dcs::diagram
