// CControlAnms: 模拟手动站功能块 (type 56); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CControlAnms : public CQvRect, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlAnms)
public:
    CControlAnms() = default;
    explicit CControlAnms(const CRect& rect);

    // Own stored members.
    BoundPointSet<4> m_points; // 1, 2 numeric (AM) points; 3, 4 logic (DM) points

    std::vector<int> BoundPointNumbers() const override { return m_points.Numbers(); }

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
