// CTimePcm: 脉冲整形功能块 (type 72); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimePcm : public CQvRect {
    DCS_DECLARE_BLOCK(CTimePcm)
public:
    CTimePcm() = default;
    explicit CTimePcm(const CRect& rect);
};

} // namespace dcs::diagram
