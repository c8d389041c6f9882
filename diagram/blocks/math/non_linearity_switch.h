// CNonLinearitySwitch: 开关功能块 (type 87); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CNonLinearitySwitch : public CQvRect {
    DCS_DECLARE_BLOCK(CNonLinearitySwitch)
public:
    CNonLinearitySwitch() = default;
    explicit CNonLinearitySwitch(const CRect& rect);
};

} // namespace dcs::diagram
