// CMathSqrt: 开方功能块 (type 12), AO = k·√AI + Bias; an input below the zero cut-off gives 0.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CMathSqrt : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CMathSqrt)
public:
    CMathSqrt() = default;
    explicit CMathSqrt(const CRect& rect);

    double m_cutOff = 0.001; // "零点切除值："
    double m_bias = 0.0;     // "偏置Bias："
    double m_k = 1.0;        // "系数k："

protected:
    // Stored record: cut-off, Bias, k (the order of the diagram files on disk).
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: cut-off, k, Bias (the order the controller reads).
    void ExchangeRunParams(CArchive& ar) override;
    // A radical sign.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
