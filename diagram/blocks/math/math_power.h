// CMathPower: 幂函数功能块 (type 15), AO = k·AI^a + Bias.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CMathPower : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CMathPower)
public:
    CMathPower() = default;
    explicit CMathPower(const CRect& rect);

    double m_a = 1.0;    // "指数a：" the exponent
    double m_k = 1.0;    // "系数k："
    double m_bias = 0.0; // "偏置Bias："

protected:
    // Stored record, run record and online tail: a, k, Bias.
    void ExchangeParams(CArchive& ar) override;
    // "x" with the exponent "a".
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
