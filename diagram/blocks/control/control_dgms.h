// CControlDgms: 数字手动站功能块 (type 57), the digital manual station. Inputs PV and SI, outputs DO
// and SO, each bound to a logic (DM) point. Stored record (also the faceplate record): manual
// output value, mode as a 16-bit word, the four point numbers, the four tags; run record and
// online tail: manual output value, mode and the four numbers as int32.
#pragma once

#include "diagram/blocks/common/bound_points.h"
#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CControlDgms : public CKindBlock, public IPointBindings {
    DCS_DECLARE_BLOCK(CControlDgms)
public:
    CControlDgms() = default;
    explicit CControlDgms(const CRect& rect);

    std::int32_t m_manualOutput = 0; // the output in manual mode
    std::int32_t m_mode = 0;         // 0 "手动", 1 "自动"
    BoundPointSet<4> m_points;       // PV, SI, DO, SO

    std::vector<int> BoundPointNumbers() const override { return m_points.Numbers(); }
    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;
    void ExchangeRunParams(CArchive& ar) override;
};

} // namespace dcs::diagram
