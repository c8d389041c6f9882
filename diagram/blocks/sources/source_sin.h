// CSourceSin: 正弦信号功能块 (type 2), while enabled: amplitude·sin(frequency·(t - start time) + phase)
// from the start time on.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CSourceSin : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CSourceSin)
public:
    CSourceSin() = default;
    explicit CSourceSin(const CRect& rect);

    double m_amplitude = 1.0; // "幅值："
    double m_frequency = 1.0; // "频率：" rad/s
    double m_phase = 0.0;     // "相角：" rad
    double m_startTime = 0.0; // "发生时间：" seconds

protected:
    // Stored record: start time, amplitude, frequency, phase.
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: amplitude, frequency, phase, start time (the order the controller reads).
    void ExchangeRunParams(CArchive& ar) override;
    // Axes and one period of a sine; the caption is centred on the full width.
    void DrawFace(const BlockFace& face) const override;
    CaptionCentring CaptionPlace() const override { return CaptionCentring::FullWidth; }
};

} // namespace dcs::diagram
