// CIoReturnOutput: 数字量返回点输出端 (type 96); stores the common record alone.
#pragma once

#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoReturnOutput : public CQvRect {
    DCS_DECLARE_BLOCK(CIoReturnOutput)
public:
    CIoReturnOutput() = default;
    explicit CIoReturnOutput(const CRect& rect);
};

} // namespace dcs::diagram
