// CNonLinearityHyloop: 滞环开关功能块 (type 89), hysteresis switch between Y2 and Y1 about the threshold
// D.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CNonLinearityHyloop : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CNonLinearityHyloop)
public:
    CNonLinearityHyloop() = default;
    explicit CNonLinearityHyloop(const CRect& rect);

    double m_d = 1.0;   // "死区值D：" the switching threshold
    double m_y1 = 1.0;  // "输出Y1：" the upper output level
    double m_y2 = -1.0; // "输出Y2：" the lower output level

protected:
    // Stored record, run record and online tail: D, Y1, Y2.
    void ExchangeParams(CArchive& ar) override;
    // The characteristic over arrowed axes.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
