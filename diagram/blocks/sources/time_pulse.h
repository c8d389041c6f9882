// CTimePulse: 脉冲信号发生器 (type 73); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimePulse : public CQvRect {
    DCS_DECLARE_BLOCK(CTimePulse)
public:
    CTimePulse() = default;
    explicit CTimePulse(const CRect& rect);
};

} // namespace dcs::diagram
