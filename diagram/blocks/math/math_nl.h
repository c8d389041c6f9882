// CMathNl: 对数功能块 (type 16), AO = k·log_a(AI) + Bias.
#pragma once

#include "diagram/blocks/common/template_block.h"
#include "diagram/blocks/math/math_constants.h"

namespace dcs::diagram {

class CMathNl : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CMathNl)
public:
    CMathNl() = default;
    explicit CMathNl(const CRect& rect);

    double m_a = kEuler; // "底数a：" the base
    double m_k = 1.0;    // "系数k："
    double m_bias = 0.0; // "偏置Bias："

protected:
    // Stored record, run record and online tail: a, k, Bias.
    void ExchangeParams(CArchive& ar) override;
    // The logarithm sign "ln".
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
