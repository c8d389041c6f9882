// CTimeDelayOn: 延时开功能块 (type 70); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimeDelayOn : public CQvRect {
    DCS_DECLARE_BLOCK(CTimeDelayOn)
public:
    CTimeDelayOn() = default;
    explicit CTimeDelayOn(const CRect& rect);
};

} // namespace dcs::diagram
