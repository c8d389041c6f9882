// CMathNl: 对数功能块 (type 16); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathNl : public CQvRect {
    DCS_DECLARE_BLOCK(CMathNl)
public:
    CMathNl() = default;
    explicit CMathNl(const CRect& rect);
};

} // namespace dcs::diagram
