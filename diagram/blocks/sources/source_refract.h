// CSourceRefract: 折线信号功能块 (type 5), while enabled: straight lines from 0 at time 0 through up to
// ten breakpoints (time, value), then the last value.
#pragma once

#include "diagram/blocks/common/breakpoint_table.h"
#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CSourceRefract : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CSourceRefract)
public:
    CSourceRefract() = default;
    explicit CSourceRefract(const CRect& rect);

    // first = breakpoint times (seconds, "折点时间序列："), second = values ("折点输出序列：");
    // empty texts and twenty zeros by default.
    BreakpointTable m_table;

protected:
    // Stored record: the time text, the value text, the ten times, the ten values.
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: the ten times, the ten values.
    void ExchangeRunParams(CArchive& ar) override;
    // Takes the arrays back and rebuilds both texts from them.
    void ReadRunParams(CArchive& ar) override;
    // Axes and the curve.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
