// CNonLinearityMagamp: 磁放功能块 (type 90); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CNonLinearityMagamp : public CQvRect {
    DCS_DECLARE_BLOCK(CNonLinearityMagamp)
public:
    CNonLinearityMagamp() = default;
    explicit CNonLinearityMagamp(const CRect& rect);
};

} // namespace dcs::diagram
