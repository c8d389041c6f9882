// CMathAbs: 绝对值功能块 (type 13); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathAbs : public CQvRect {
    DCS_DECLARE_BLOCK(CMathAbs)
public:
    CMathAbs() = default;
    explicit CMathAbs(const CRect& rect);
};

} // namespace dcs::diagram
