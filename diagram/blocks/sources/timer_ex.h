// CTimerEx: 定时器优化功能块 (type 101); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimerEx : public CQvRect {
    DCS_DECLARE_BLOCK(CTimerEx)
public:
    CTimerEx() = default;
    explicit CTimerEx(const CRect& rect);
};

} // namespace dcs::diagram
