// CSourceHackle: 锯齿波功能块 (type 4); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CSourceHackle : public CQvRect {
    DCS_DECLARE_BLOCK(CSourceHackle)
public:
    CSourceHackle() = default;
    explicit CSourceHackle(const CRect& rect);
};

} // namespace dcs::diagram
