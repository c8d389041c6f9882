// CIoDi: 数字量输入功能块 (type 22); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/bound_points.h"
#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoDi : public CQvRect {
    DCS_DECLARE_BLOCK(CIoDi)
public:
    CIoDi() = default;
    explicit CIoDi(const CRect& rect);

    // Own stored members.
    BoundPoint m_point; // bound DI point

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
