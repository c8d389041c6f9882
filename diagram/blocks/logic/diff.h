// CDiff: 微分功能块 (type 77); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CDiff : public CQvRect {
    DCS_DECLARE_BLOCK(CDiff)
public:
    CDiff() = default;
    explicit CDiff(const CRect& rect);
};

} // namespace dcs::diagram
