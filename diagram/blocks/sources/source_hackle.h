// CSourceHackle: 锯齿波信号功能块 (type 4), while enabled: rising in a straight line from the trough to the
// peak over width seconds, repeating.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CSourceHackle : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CSourceHackle)
public:
    CSourceHackle() = default;
    explicit CSourceHackle(const CRect& rect);

    double m_peak = 1.0;   // "波峰："
    double m_trough = 0.0; // "波谷："
    double m_width = 1.0;  // "波宽：" seconds

protected:
    // Stored record, run record and online tail: peak, trough, width.
    void ExchangeParams(CArchive& ar) override;
    // Axes and two teeth.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
