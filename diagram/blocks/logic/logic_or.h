// CLogicOr: 逻辑或功能块 (type 36); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicOr : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicOr)
public:
    CLogicOr() = default;
    explicit CLogicOr(const CRect& rect);
};

} // namespace dcs::diagram
