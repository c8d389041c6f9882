// CTimeSysCurSec: 系统当前时间功能块2 (type 105); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimeSysCurSec : public CQvRect {
    DCS_DECLARE_BLOCK(CTimeSysCurSec)
public:
    CTimeSysCurSec() = default;
    explicit CTimeSysCurSec(const CRect& rect);
};

} // namespace dcs::diagram
