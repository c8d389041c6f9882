// CInteg: 积分功能块 (type 76); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CInteg : public CQvRect {
    DCS_DECLARE_BLOCK(CInteg)
public:
    CInteg() = default;
    explicit CInteg(const CRect& rect);
};

} // namespace dcs::diagram
