// CMathAdd: 加法功能块 (type 8); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CMathAdd : public CQvRect {
    DCS_DECLARE_BLOCK(CMathAdd)
public:
    CMathAdd() = default;
    explicit CMathAdd(const CRect& rect);
};

} // namespace dcs::diagram
