// CControlSetpoint: 模拟量给定值发生器功能块 (type 58); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CControlSetpoint : public CQvRect, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlSetpoint)
public:
    CControlSetpoint() = default;
    explicit CControlSetpoint(const CRect& rect);

    // Own stored members.
    BoundPoint m_point; // numeric (AM) point

    std::vector<int> BoundPointNumbers() const override { return {m_point.number}; }

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
