// CIoReturnAO: 模拟量返回点输出端 (type 103); stores the common record alone.
#pragma once

#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoReturnAO : public CQvRect {
    DCS_DECLARE_BLOCK(CIoReturnAO)
public:
    CIoReturnAO() = default;
    explicit CIoReturnAO(const CRect& rect);
};

} // namespace dcs::diagram
