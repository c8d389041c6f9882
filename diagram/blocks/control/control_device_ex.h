// CControlDeviceEx: 扩展设备驱动功能块 (type 106), the extended device drive: the commands and
// indications of the device drive from 22 digital inputs FB1, FB2, Ovr1, Ovr2, ToTP, Dmd1, Dmd2,
// Rest, !S1p, !S2p, PWFL, FB3, MSA, WSA, EMWS, EMERS, EPA, CLPS, ELFL, TstP, ToM, ReqA. Records: the
// nine drive parameters, then 31 point numbers that no dialog sets (kept as loaded), then (stored
// record only, also the faceplate record) their 31 names. Its online tail is the nine parameters
// alone.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/blocks/common/kind_block.h"
#include "diagram/blocks/control/control_params.h"

namespace dcs::diagram {

class CControlDeviceEx : public CKindBlock, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlDeviceEx)
public:
    CControlDeviceEx() = default;
    explicit CControlDeviceEx(const CRect& rect);

    DriveParams m_params;
    BoundPointSet<31> m_points;

    std::vector<int> BoundPointNumbers() const override { return m_points.Numbers(); }
    void Draw(DrawContext& dc, const IDiagramView* view) override;
    void WriteOnlineParams(CArchive& ar) const override;

protected:
    void ExchangeParams(CArchive& ar) override;
    // Run record: the parameters and the 31 numbers.
    void ExchangeRunParams(CArchive& ar) override;
};

} // namespace dcs::diagram
