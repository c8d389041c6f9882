// CMathAbs: 绝对值功能块 (type 13), AO = k·|AI| + Bias.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CMathAbs : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CMathAbs)
public:
    CMathAbs() = default;
    explicit CMathAbs(const CRect& rect);

    double m_k = 1.0;    // "系数k："
    double m_bias = 0.0; // "偏置Bias："

protected:
    // Stored record, run record and online tail: k, Bias.
    void ExchangeParams(CArchive& ar) override;
    // "x" between two vertical strokes.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
