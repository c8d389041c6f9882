// CNonLinearityRatioAlm: 速率报警功能块 (type 85), DO 1 while the rate of the input (units per second) is
// beyond the high or the low alarm limit, with the dead band as hysteresis.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CNonLinearityRatioAlm : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CNonLinearityRatioAlm)
public:
    CNonLinearityRatioAlm() = default;
    explicit CNonLinearityRatioAlm(const CRect& rect);

    double m_alarmHigh = 50.0; // "报警上限："
    double m_alarmLow = -50.0; // "报警下限："
    double m_alarmBand = 0.0;  // "报警死区："

protected:
    // Stored record, run record and online tail, in this class's own order: high limit, low limit,
    // dead band.
    void ExchangeParams(CArchive& ar) override;
    // "VA" in Arial 15.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
