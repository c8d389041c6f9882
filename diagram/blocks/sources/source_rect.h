// CSourceRect: 多段方波信号功能块 (type 6); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CSourceRect : public CQvRect {
    DCS_DECLARE_BLOCK(CSourceRect)
public:
    CSourceRect() = default;
    explicit CSourceRect(const CRect& rect);
};

} // namespace dcs::diagram
