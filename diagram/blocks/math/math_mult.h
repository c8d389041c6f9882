// CMathMult: 乘法功能块 (type 10); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathMult : public CQvRect {
    DCS_DECLARE_BLOCK(CMathMult)
public:
    CMathMult() = default;
    explicit CMathMult(const CRect& rect);
};

} // namespace dcs::diagram
