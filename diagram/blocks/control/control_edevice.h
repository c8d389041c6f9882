// CControlEdevice: 电气设备驱动功能块 (type 94); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CControlEdevice : public CQvRect, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlEdevice)
public:
    CControlEdevice() = default;
    explicit CControlEdevice(const CRect& rect);

    // Own stored members.
    BoundNumbers<21> m_points; // logic (DM) points

    std::vector<int> BoundPointNumbers() const override { return m_points.Numbers(); }

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
