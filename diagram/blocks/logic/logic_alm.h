// CLogicAlm: 偏差报警功能块 (type 44); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CLogicAlm : public CQvRect {
    DCS_DECLARE_BLOCK(CLogicAlm)
public:
    CLogicAlm() = default;
    explicit CLogicAlm(const CRect& rect);
};

} // namespace dcs::diagram
