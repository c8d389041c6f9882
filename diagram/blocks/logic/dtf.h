// CDtf: 离散传递函数功能块 (type 80); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CDtf : public CQvRect {
    DCS_DECLARE_BLOCK(CDtf)
public:
    CDtf() = default;
    explicit CDtf(const CRect& rect);
};

} // namespace dcs::diagram
