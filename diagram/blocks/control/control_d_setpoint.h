// CControlDSetpoint: 数字量给定值发生器功能块 (type 59), the digital set-point generator: digital
// input DI (enables pulses and toggles), digital output DO bound to a logic (DM) point. The working
// mode is one word: 0 or below a pulse of minus that many milliseconds, 1 toggle, 2 long signal.
// Stored record (also the faceplate record): point number, tag, working mode; run record and
// online tail: point number and working mode.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CControlDSetpoint : public CKindBlock, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlDSetpoint)
public:
    CControlDSetpoint() = default;
    explicit CControlDSetpoint(const CRect& rect);

    BoundPoint m_point;            // logic (DM) point of DO
    std::int32_t m_workingMode = 0;

    std::vector<int> BoundPointNumbers() const override { return {m_point.number}; }
    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;
    void ExchangeRunParams(CArchive& ar) override;
};

} // namespace dcs::diagram
