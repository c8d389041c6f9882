// CNonLinearityRatioAlm: 速率报警功能块 (type 85); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CNonLinearityRatioAlm : public CQvRect {
    DCS_DECLARE_BLOCK(CNonLinearityRatioAlm)
public:
    CNonLinearityRatioAlm() = default;
    explicit CNonLinearityRatioAlm(const CRect& rect);
};

} // namespace dcs::diagram
