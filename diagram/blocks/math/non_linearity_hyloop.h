// CNonLinearityHyloop: 滞环开关功能块 (type 89); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CNonLinearityHyloop : public CQvRect {
    DCS_DECLARE_BLOCK(CNonLinearityHyloop)
public:
    CNonLinearityHyloop() = default;
    explicit CNonLinearityHyloop(const CRect& rect);
};

} // namespace dcs::diagram
