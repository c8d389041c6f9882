// CTimeMath: 时间运算功能块 (type 65); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimeMath : public CQvRect {
    DCS_DECLARE_BLOCK(CTimeMath)
public:
    CTimeMath() = default;
    explicit CTimeMath(const CRect& rect);
};

} // namespace dcs::diagram
