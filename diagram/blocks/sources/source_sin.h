// CSourceSin: 正弦信号功能块 (type 2); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CSourceSin : public CQvRect {
    DCS_DECLARE_BLOCK(CSourceSin)
public:
    CSourceSin() = default;
    explicit CSourceSin(const CRect& rect);
};

} // namespace dcs::diagram
