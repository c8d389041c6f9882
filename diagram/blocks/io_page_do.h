// CIoPageDo: 页与页之间切换用数字量输出端功能块 (type 34); stores the common record alone.
#pragma once

#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoPageDo : public CQvRect {
    DCS_DECLARE_BLOCK(CIoPageDo)
public:
    CIoPageDo() = default;
    explicit CIoPageDo(const CRect& rect);
};

} // namespace dcs::diagram
