// CLinearityDgsum: 数字信号加法器功能块 (type 81); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLinearityDgsum : public CQvRect {
    DCS_DECLARE_BLOCK(CLinearityDgsum)
public:
    CLinearityDgsum() = default;
    explicit CLinearityDgsum(const CRect& rect);
};

} // namespace dcs::diagram
