// CIoDo: 数字量输出功能块 (type 23); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/bound_points.h"
#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoDo : public CQvRect {
    DCS_DECLARE_BLOCK(CIoDo)
public:
    CIoDo() = default;
    explicit CIoDo(const CRect& rect);

    // Own stored members.
    BoundPoint m_point; // point written

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
