// CMathAsin: 反三角函数功能块 (type 18); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathAsin : public CQvRect {
    DCS_DECLARE_BLOCK(CMathAsin)
public:
    CMathAsin() = default;
    explicit CMathAsin(const CRect& rect);
};

} // namespace dcs::diagram
