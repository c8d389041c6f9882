// CMathSin: 三角函数功能块 (type 17); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathSin : public CQvRect {
    DCS_DECLARE_BLOCK(CMathSin)
public:
    CMathSin() = default;
    explicit CMathSin(const CRect& rect);
};

} // namespace dcs::diagram
