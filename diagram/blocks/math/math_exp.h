// CMathExp: 指数函数功能块 (type 14); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathExp : public CQvRect {
    DCS_DECLARE_BLOCK(CMathExp)
public:
    CMathExp() = default;
    explicit CMathExp(const CRect& rect);
};

} // namespace dcs::diagram
