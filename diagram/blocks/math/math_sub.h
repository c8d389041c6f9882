// CMathSub: 减法功能块 (type 9), AO = k1·AI1 - k2·AI2 (AI1 the minuend, AI2 the subtrahend).
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CMathSub : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CMathSub)
public:
    CMathSub() = default;
    explicit CMathSub(const CRect& rect);

    double m_k1 = 1.0; // "被减数系数k1："
    double m_k2 = 1.0; // "减数系数k2："

protected:
    // Stored record, run record and online tail: k1, k2.
    void ExchangeParams(CArchive& ar) override;
    // A minus sign and the pin names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
