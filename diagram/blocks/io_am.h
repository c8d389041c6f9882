// CIoAm: 数值量功能块 (type 24); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/bound_points.h"
#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoAm : public CQvRect {
    DCS_DECLARE_BLOCK(CIoAm)
public:
    CIoAm() = default;
    explicit CIoAm(const CRect& rect);

    // Own stored members.
    BoundPoint m_point; // bound numeric (AM) point

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
