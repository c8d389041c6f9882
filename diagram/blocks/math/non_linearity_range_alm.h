// CNonLinearityRangeAlm: 幅值报警功能块 (type 83); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CNonLinearityRangeAlm : public CQvRect {
    DCS_DECLARE_BLOCK(CNonLinearityRangeAlm)
public:
    CNonLinearityRangeAlm() = default;
    explicit CNonLinearityRangeAlm(const CRect& rect);
};

} // namespace dcs::diagram
