// CControlSetpoint: 模拟量给定值发生器功能块 (type 58), the analog set-point generator: digital
// input DI (enables the operator's changes), analog output AO bound to a numeric (AM) point.
// Stored record (also the faceplate record): initial output value, point number, tag; run record
// and online tail: initial output value and point number.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/blocks/common/kind_block.h"

namespace dcs::diagram {

class CControlSetpoint : public CKindBlock, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlSetpoint)
public:
    CControlSetpoint() = default;
    explicit CControlSetpoint(const CRect& rect);

    double m_initialOutput = 0.0; // "输出初值"
    BoundPoint m_point;           // numeric (AM) point of AO

    std::vector<int> BoundPointNumbers() const override { return {m_point.number}; }
    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;
    void ExchangeRunParams(CArchive& ar) override;
};

} // namespace dcs::diagram
