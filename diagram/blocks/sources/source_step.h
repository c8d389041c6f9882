// CSourceStep: 阶跃信号功能块 (type 0); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CSourceStep : public CQvRect {
    DCS_DECLARE_BLOCK(CSourceStep)
public:
    CSourceStep() = default;
    explicit CSourceStep(const CRect& rect);
};

} // namespace dcs::diagram
