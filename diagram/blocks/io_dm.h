// CIoDm: 逻辑量功能块 (type 25); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/bound_points.h"
#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoDm : public CQvRect {
    DCS_DECLARE_BLOCK(CIoDm)
public:
    CIoDm() = default;
    explicit CIoDm(const CRect& rect);

    // Own stored members.
    BoundPoint m_point; // bound logic (DM) point

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
