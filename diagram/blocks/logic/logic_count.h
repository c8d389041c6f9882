// CLogicCount: 计数器功能块 (type 42); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicCount : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicCount)
public:
    CLogicCount() = default;
    explicit CLogicCount(const CRect& rect);
};

} // namespace dcs::diagram
