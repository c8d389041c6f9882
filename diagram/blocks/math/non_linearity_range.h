// CNonLinearityRange: 幅值功能块 (type 82); stores the common record alone.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CNonLinearityRange : public CQvRect {
    DCS_DECLARE_BLOCK(CNonLinearityRange)
public:
    CNonLinearityRange() = default;
    explicit CNonLinearityRange(const CRect& rect);
};

} // namespace dcs::diagram
