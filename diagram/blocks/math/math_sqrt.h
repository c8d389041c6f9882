// CMathSqrt: 开方功能块 (type 12); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathSqrt : public CQvRect {
    DCS_DECLARE_BLOCK(CMathSqrt)
public:
    CMathSqrt() = default;
    explicit CMathSqrt(const CRect& rect);
};

} // namespace dcs::diagram
