// CSourceSqueware: 方波信号功能块 (type 3); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CSourceSqueware : public CQvRect {
    DCS_DECLARE_BLOCK(CSourceSqueware)
public:
    CSourceSqueware() = default;
    explicit CSourceSqueware(const CRect& rect);
};

} // namespace dcs::diagram
