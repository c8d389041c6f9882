// CNonLinearityLine: 分段线性功能块 (type 91), the output as a characteristic of the input given by
// up to ten breakpoints typed as two lists ("折点输入序列：", "折点输出序列：").
#pragma once

#include "diagram/blocks/common/breakpoint_table.h"
#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CNonLinearityLine : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CNonLinearityLine)
public:
    CNonLinearityLine();
    explicit CNonLinearityLine(const CRect& rect);

    // Texts "0.," and "0.," and twenty zeros by default; first = inputs x0..x9, second = outputs
    // y0..y9 (yi belongs to xi).
    BreakpointTable m_table;

protected:
    // Stored record: the input text, the output text, x0..x9, y0..y9.
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: x0..x9, y0..y9.
    void ExchangeRunParams(CArchive& ar) override;
    // Takes the arrays back and rebuilds both texts from them.
    void ReadRunParams(CArchive& ar) override;
    // A characteristic of rising, flat and falling pieces over arrowed axes.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
