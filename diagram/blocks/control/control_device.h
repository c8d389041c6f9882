// CControlDevice: 设备驱动功能块 (type 93), the device drive. Thirteen digital inputs Ovr1, Ovr2,
// S1p, S2p, ToM, ReqA, Dmd1..Dmd3, FB1..FB3, ToTP and nine digital outputs Out1, Out2, Out3, M, A,
// Stat, FL, Trip, OpFL; every pin but the three feedbacks can be bound to a logic (DM) point.
// Records: the nine drive parameters, then the 19 point numbers, then (stored record only, which is
// also the faceplate record) the 19 tags.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/blocks/common/kind_block.h"
#include "diagram/blocks/control/control_params.h"

#include <array>
#include <string_view>

namespace dcs::diagram {

class CControlDevice : public CKindBlock, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlDevice)
public:
    CControlDevice() = default;
    explicit CControlDevice(const CRect& rect);

    // The pins in binding order, as the dialog's radio buttons name them.
    static constexpr std::array<std::string_view, 19> kBindingPins = {
        "Ovr1", "Ovr2", "S1p", "S2p",  "ToM", "ReqA", "Dmd1", "Dmd2", "Dmd3", "ToTP",
        "Out1", "Out2", "Out3", "M",   "A",   "Stat", "FL",   "Trip", "OpFL"};

    DriveParams m_params;
    BoundPointSet<19> m_points;

    std::vector<int> BoundPointNumbers() const override { return m_points.Numbers(); }
    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: the parameters and the 19 numbers (112 bytes).
    void ExchangeRunParams(CArchive& ar) override;
};

} // namespace dcs::diagram
