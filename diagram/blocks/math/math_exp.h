// CMathExp: 指数函数功能块 (type 14), AO = k·a^AI + Bias.
#pragma once

#include "diagram/blocks/common/template_block.h"
#include "diagram/blocks/math/math_constants.h"

namespace dcs::diagram {

class CMathExp : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CMathExp)
public:
    CMathExp() = default;
    explicit CMathExp(const CRect& rect);

    double m_a = kEuler; // "底数a：" the base
    double m_k = 1.0;    // "系数k："
    double m_bias = 0.0; // "偏置Bias："

protected:
    // Stored record, run record and online tail: a, k, Bias.
    void ExchangeParams(CArchive& ar) override;
    // "a" with the exponent "x".
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
