// CMathPower: 幂函数功能块 (type 15); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathPower : public CQvRect {
    DCS_DECLARE_BLOCK(CMathPower)
public:
    CMathPower() = default;
    explicit CMathPower(const CRect& rect);
};

} // namespace dcs::diagram
