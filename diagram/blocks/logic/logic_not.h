// CLogicNot: 逻辑非功能块 (type 37); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicNot : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicNot)
public:
    CLogicNot() = default;
    explicit CLogicNot(const CRect& rect);
};

} // namespace dcs::diagram
