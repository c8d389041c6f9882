// CSourceRandom: 随机信号功能块 (type 7); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CSourceRandom : public CQvRect {
    DCS_DECLARE_BLOCK(CSourceRandom)
public:
    CSourceRandom() = default;
    explicit CSourceRandom(const CRect& rect);
};

} // namespace dcs::diagram
