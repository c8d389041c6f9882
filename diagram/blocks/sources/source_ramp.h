// CSourceRamp: 斜坡信号功能块 (type 1); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CSourceRamp : public CQvRect {
    DCS_DECLARE_BLOCK(CSourceRamp)
public:
    CSourceRamp() = default;
    explicit CSourceRamp(const CRect& rect);
};

} // namespace dcs::diagram
