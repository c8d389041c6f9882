// CTimer: 定时器功能块 (type 67); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimer : public CQvRect {
    DCS_DECLARE_BLOCK(CTimer)
public:
    CTimer() = default;
    explicit CTimer(const CRect& rect);
};

} // namespace dcs::diagram
