// CSourceRefract: 折线信号功能块 (type 5); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CSourceRefract : public CQvRect {
    DCS_DECLARE_BLOCK(CSourceRefract)
public:
    CSourceRefract() = default;
    explicit CSourceRefract(const CRect& rect);
};

} // namespace dcs::diagram
