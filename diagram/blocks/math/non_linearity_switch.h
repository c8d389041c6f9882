// CNonLinearitySwitch: 开关功能块 (type 87), -Y, 0 or Y by the input against the dead zone D (input bias
// Bias).
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CNonLinearitySwitch : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CNonLinearitySwitch)
public:
    CNonLinearitySwitch() = default;
    explicit CNonLinearitySwitch(const CRect& rect);

    double m_d = 1.0;    // "死区宽度D：" the dead-zone width
    double m_y = 1.0;    // "输出Y：" the output level
    double m_bias = 0.0; // "输入偏置Bias：" the input bias (the dialog's first field)

protected:
    // Stored record, run record and online tail: D, Y, Bias.
    void ExchangeParams(CArchive& ar) override;
    // The characteristic over arrowed axes.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
