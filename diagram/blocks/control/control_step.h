// CControlStep: 步序控制器模块 (type 61); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CControlStep : public CQvRect {
    DCS_DECLARE_BLOCK(CControlStep)
public:
    CControlStep() = default;
    explicit CControlStep(const CRect& rect);
};

} // namespace dcs::diagram
