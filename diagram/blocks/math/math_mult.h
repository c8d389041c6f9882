// CMathMult: 乘法功能块 (type 10), AO = (AI1·k1)·(AI2·k2) + Bias.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CMathMult : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CMathMult)
public:
    CMathMult() = default;
    explicit CMathMult(const CRect& rect);

    double m_k1 = 1.0;   // "系数k1:"
    double m_k2 = 1.0;   // "系数k2:"
    double m_bias = 0.0; // "偏置Bias:"

protected:
    // Stored record, run record and online tail: k1, k2, bias.
    void ExchangeParams(CArchive& ar) override;
    // A times sign and the pin names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
