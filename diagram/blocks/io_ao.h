// CIoAo: 模拟量输出功能块 (type 21); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/bound_points.h"
#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoAo : public CQvRect {
    DCS_DECLARE_BLOCK(CIoAo)
public:
    CIoAo() = default;
    explicit CIoAo(const CRect& rect);

    // Own stored members.
    BoundPoint m_point; // point written

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
