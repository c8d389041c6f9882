// CLogicRstrig: RS触发器功能块 (type 40); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicRstrig : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicRstrig)
public:
    CLogicRstrig() = default;
    explicit CLogicRstrig(const CRect& rect);
};

} // namespace dcs::diagram
