// CMathSub: 减法功能块 (type 9); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathSub : public CQvRect {
    DCS_DECLARE_BLOCK(CMathSub)
public:
    CMathSub() = default;
    explicit CMathSub(const CRect& rect);
};

} // namespace dcs::diagram
