// CNonLinearityRatio: 速率功能块 (type 84); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CNonLinearityRatio : public CQvRect {
    DCS_DECLARE_BLOCK(CNonLinearityRatio)
public:
    CNonLinearityRatio() = default;
    explicit CNonLinearityRatio(const CRect& rect);
};

} // namespace dcs::diagram
