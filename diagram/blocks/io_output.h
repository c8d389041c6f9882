// CIoOutput: 页与页之间切换用模拟量输出端功能块 (type 32); stores the common record alone.
#pragma once

#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoOutput : public CQvRect {
    DCS_DECLARE_BLOCK(CIoOutput)
public:
    CIoOutput() = default;
    explicit CIoOutput(const CRect& rect);
};

} // namespace dcs::diagram
