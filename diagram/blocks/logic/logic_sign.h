// CLogicSign: 符号判断功能块 (type 39); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicSign : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicSign)
public:
    CLogicSign() = default;
    explicit CLogicSign(const CRect& rect);
};

} // namespace dcs::diagram
