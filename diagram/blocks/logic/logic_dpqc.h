// CLogicDpqc: 点质量检测功能块 (type 97); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicDpqc : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicDpqc)
public:
    CLogicDpqc() = default;
    explicit CLogicDpqc(const CRect& rect);
};

} // namespace dcs::diagram
