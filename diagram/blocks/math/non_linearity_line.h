// CNonLinearityLine: 分段线性功能块 (type 91); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CNonLinearityLine : public CQvRect {
    DCS_DECLARE_BLOCK(CNonLinearityLine)
public:
    CNonLinearityLine() = default;
    explicit CNonLinearityLine(const CRect& rect);
};

} // namespace dcs::diagram
