// CLogicDtrig: D触发器功能块 (type 41); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicDtrig : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicDtrig)
public:
    CLogicDtrig() = default;
    explicit CLogicDtrig(const CRect& rect);
};

} // namespace dcs::diagram
