// CControlSnc: 基于单个神经元的自适应控制功能块 (type 92, face "SNC"). An adaptive controller whose
// proportional coefficient is learned, bound to numeric (PV, SP, AO) and logic (DO) points like
// the PID block. It is not written to the faceplate file.
#pragma once

#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/common/point_binding.h"

#include <string>

namespace dcs::diagram {

class CControlSnc : public CAnalogBlock, public FourPointBindings {
    DCS_DECLARE_BLOCK(CControlSnc)
public:
    CControlSnc() = default;
    explicit CControlSnc(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    double m_learningRate = 1.0;    // "学习速率："
    double m_initialGain = 1.0;     // "比例系数初值：" (above 0)
    double m_gainCorrection = 1.0;  // "比例系数修正系数：" (above 0)
    double m_deadBand = 0.0;        // "死区："
    double m_outputHigh = 100.0;    // "输出上限："
    double m_outputLow = 0.0;       // "输出下限："
    double m_deviationAlarm = 20.0; // "偏差报警限："
    double m_outputRate = 5.0;      // "输出变化率："

protected:
    // Stored record: 8 doubles, then each point number directly followed by its tag.
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: 8 doubles and the four point numbers.
    void ExchangeRunParams(CArchive& ar) override;

private:
    void ExchangeReals(CArchive& ar);
};

} // namespace dcs::diagram
