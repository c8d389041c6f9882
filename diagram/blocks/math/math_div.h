// CMathDiv: 除法功能块 (type 11); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathDiv : public CQvRect {
    DCS_DECLARE_BLOCK(CMathDiv)
public:
    CMathDiv() = default;
    explicit CMathDiv(const CRect& rect);
};

} // namespace dcs::diagram
