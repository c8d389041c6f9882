// CTimeSysCur: 系统当前时间功能块 (type 104); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CTimeSysCur : public CQvRect {
    DCS_DECLARE_BLOCK(CTimeSysCur)
public:
    CTimeSysCur() = default;
    explicit CTimeSysCur(const CRect& rect);
};

} // namespace dcs::diagram
