// CNonLinearityMagamp: 磁放功能块 (type 90), magnetic amplifier: -Y, 0 or Y with hysteresis between the
// dead zone D and the zone M.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CNonLinearityMagamp : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CNonLinearityMagamp)
public:
    CNonLinearityMagamp() = default;
    explicit CNonLinearityMagamp(const CRect& rect);

    double m_d = 1.0; // "死区值D：" the dead-zone value
    double m_m = 1.0; // "磁放区M：" the magnetic-amplifier zone
    double m_y = 1.0; // "输出Y：" the output level

protected:
    // Stored record, run record and online tail: D, M, Y.
    void ExchangeParams(CArchive& ar) override;
    // The characteristic over arrowed axes.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
