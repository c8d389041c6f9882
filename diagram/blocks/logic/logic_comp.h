// CLogicComp: 比较器功能块 (type 43); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicComp : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicComp)
public:
    CLogicComp() = default;
    explicit CLogicComp(const CRect& rect);
};

} // namespace dcs::diagram
