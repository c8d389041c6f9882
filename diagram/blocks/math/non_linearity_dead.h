// CNonLinearityDead: 死区功能块 (type 86); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CNonLinearityDead : public CQvRect {
    DCS_DECLARE_BLOCK(CNonLinearityDead)
public:
    CNonLinearityDead() = default;
    explicit CNonLinearityDead(const CRect& rect);
};

} // namespace dcs::diagram
