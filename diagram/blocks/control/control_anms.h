// CControlAnms: 模拟手动站功能块 (type 56), the analog manual/auto station. Inputs X, FF, TR, YP
// and TS, BI, BD, MRE; outputs Y, SP and S, INC, DEC. Its fifteen station parameters are followed
// by four point numbers (1 and 2 numeric, 3 and 4 logic points) in every record, and by their four
// tags in the stored record, which is also its record in the faceplate file.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/blocks/common/kind_block.h"
#include "diagram/blocks/control/control_params.h"

namespace dcs::diagram {

class CControlAnms : public CKindBlock, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlAnms)
public:
    CControlAnms() = default;
    explicit CControlAnms(const CRect& rect);

    StationParams m_params;
    BoundPointSet<4> m_points; // no dialog sets them; kept, stored and sent as they are

    std::vector<int> BoundPointNumbers() const override { return m_points.Numbers(); }
    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    // Stored: the parameters, the four numbers, the four tags.
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: the parameters and the four numbers (116 bytes).
    void ExchangeRunParams(CArchive& ar) override;
};

} // namespace dcs::diagram
