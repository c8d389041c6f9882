// CLogicAnd: 逻辑与功能块 (type 35); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicAnd : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicAnd)
public:
    CLogicAnd() = default;
    explicit CLogicAnd(const CRect& rect);
};

} // namespace dcs::diagram
