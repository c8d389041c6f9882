// CSourceSqueware: 方波信号功能块 (type 3), while enabled: the peak for width seconds, then the trough for
// width seconds, repeating.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CSourceSqueware : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CSourceSqueware)
public:
    CSourceSqueware() = default;
    explicit CSourceSqueware(const CRect& rect);

    double m_peak = 1.0;   // "波峰："
    double m_trough = 0.0; // "波谷："
    double m_width = 1.0;  // "方波宽度：" seconds

protected:
    // Stored record, run record and online tail: peak, trough, width.
    void ExchangeParams(CArchive& ar) override;
    // Axes and three pulses.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
