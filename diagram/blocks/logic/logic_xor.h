// CLogicXor: 异或功能块 (type 38); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicXor : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicXor)
public:
    CLogicXor() = default;
    explicit CLogicXor(const CRect& rect);
};

} // namespace dcs::diagram
