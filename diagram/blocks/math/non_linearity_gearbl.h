// CNonLinearityGearbl: 齿轮间隙功能块 (type 88); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CNonLinearityGearbl : public CQvRect {
    DCS_DECLARE_BLOCK(CNonLinearityGearbl)
public:
    CNonLinearityGearbl() = default;
    explicit CNonLinearityGearbl(const CRect& rect);
};

} // namespace dcs::diagram
