// CNonLinearityRangeAlm: 幅值报警功能块 (type 83), DO 1 while the input is beyond the high or the low
// alarm limit, with the dead band as hysteresis.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CNonLinearityRangeAlm : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CNonLinearityRangeAlm)
public:
    CNonLinearityRangeAlm() = default;
    explicit CNonLinearityRangeAlm(const CRect& rect);

    double m_alarmBand = 0.0;  // "报警死区："
    double m_alarmHigh = 50.0; // "报警上限："
    double m_alarmLow = -50.0; // "报警下限："

protected:
    // Stored record, run record and online tail, in this class's own order: dead band, high limit,
    // low limit.
    void ExchangeParams(CArchive& ar) override;
    // "AA" in Arial 15.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
