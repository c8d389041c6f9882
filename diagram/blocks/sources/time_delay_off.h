// CTimeDelayOff: 延时关功能块 (type 71); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimeDelayOff : public CQvRect {
    DCS_DECLARE_BLOCK(CTimeDelayOff)
public:
    CTimeDelayOff() = default;
    explicit CTimeDelayOff(const CRect& rect);
};

} // namespace dcs::diagram
