// CControlDSetpoint: 数字量给定值发生器功能块 (type 59); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CControlDSetpoint : public CQvRect, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlDSetpoint)
public:
    CControlDSetpoint() = default;
    explicit CControlDSetpoint(const CRect& rect);

    // Own stored members.
    BoundNumbers<1> m_points; // logic (DM) point

    std::vector<int> BoundPointNumbers() const override { return m_points.Numbers(); }

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
