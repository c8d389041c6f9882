// CNonLinearityGearbl: 齿轮间隙功能块 (type 88), gear backlash of gap G between the output levels -Y and
// Y.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CNonLinearityGearbl : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CNonLinearityGearbl)
public:
    CNonLinearityGearbl() = default;
    explicit CNonLinearityGearbl(const CRect& rect);

    double m_g = 1.0; // "间隙G：" the backlash gap
    double m_y = 1.0; // "输出Y：" the output level

protected:
    // Stored record, run record and online tail: G, Y.
    void ExchangeParams(CArchive& ar) override;
    // The characteristic over arrowed axes.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
