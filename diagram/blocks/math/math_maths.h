// CMathMaths: 数学多项式功能块 (type 19); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathMaths : public CQvRect {
    DCS_DECLARE_BLOCK(CMathMaths)
public:
    CMathMaths() = default;
    explicit CMathMaths(const CRect& rect);
};

} // namespace dcs::diagram
