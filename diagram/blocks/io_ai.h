// CIoAi: 模拟量输入功能块 (type 20); its stored record begins with the members below, further parameters come with its block family.
#pragma once

#include "diagram/blocks/bound_points.h"
#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoAi : public CQvRect {
    DCS_DECLARE_BLOCK(CIoAi)
public:
    CIoAi() = default;
    explicit CIoAi(const CRect& rect);

    // Own stored members.
    BoundPoint m_point;  // bound AI, RT or TC point
    std::int32_t m_subKind = 0; // 0 analog input, 1 resistance thermometer, 2 thermocouple

protected:
    void SerializeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
