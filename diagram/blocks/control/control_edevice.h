// CControlEdevice: 电气设备驱动功能块 (type 94), the electrical device drive. Twelve digital inputs
// ACLS, AOPN, CLSP, OPNP, ToM, ReqA, Reset, CLSF, OPNF, CLSW, OPNW, Local and nine digital outputs
// CLS1, OPN1, CLS2, OPN2, Mod, Stat, FL, Trip, LOCK, each pin bindable to a logic (DM) point.
// Records: the ten parameters in their own order, the 21 point numbers, then (stored record only,
// also the faceplate record) the 21 tags. The controller loads no such block.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CControlEdevice : public CKindBlock, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlEdevice)
public:
    CControlEdevice() = default;
    explicit CControlEdevice(const CRect& rect);

    double m_SetT1 = 0.3;
    double m_SetT2 = 0.3;
    double m_ResetTout = 0.5;
    double m_Tover1 = 0.5;
    double m_Tover2 = 0.5;
    std::int32_t m_Mod0 = 0;   // 0 manual, 1 automatic
    std::int32_t m_ResetM = 0; // 0 manual and automatic need Reset, 1 manual only, 2 none
    std::int32_t m_LockM = 0;
    std::int32_t m_FLL = 1;
    std::int32_t m_StM = 0;
    BoundPointSet<21> m_points; // one per pin, inputs then outputs

    std::vector<int> BoundPointNumbers() const override { return m_points.Numbers(); }
    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: the parameters and the 21 numbers (144 bytes).
    void ExchangeRunParams(CArchive& ar) override;

private:
    void ExchangeValues(CArchive& ar);
};

} // namespace dcs::diagram
