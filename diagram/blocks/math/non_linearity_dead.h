// CNonLinearityDead: 死区功能块 (type 86), output 0 between D1 and D2, a line of slope k outside that
// band.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CNonLinearityDead : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CNonLinearityDead)
public:
    CNonLinearityDead() = default;
    explicit CNonLinearityDead(const CRect& rect);

    double m_k = 1.0;   // "斜率k：" the slope
    double m_d1 = -1.0; // "死区低值D1：" low end of the dead band
    double m_d2 = 1.0;  // "死区高值D2：" high end of the dead band

protected:
    // Stored record, run record and online tail: k, D1, D2.
    void ExchangeParams(CArchive& ar) override;
    // The characteristic over arrowed axes.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
