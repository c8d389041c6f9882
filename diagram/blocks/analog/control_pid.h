// CControlPid: PID控制功能块 (type 55). Eight analog inputs, the tracking switch, an analog and a
// digital output; gains, scaling, output range and limits, action and output mode, and the
// numeric (PV, SP, AO) and logic (DO) points it is bound to. Its stored record is also its record
// in the faceplate file that the operator stations read.
#pragma once

#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/common/point_binding.h"

#include <string>

namespace dcs::diagram {

class CControlPid : public CAnalogBlock, public FourPointBindings {
    DCS_DECLARE_BLOCK(CControlPid)
public:
    CControlPid() = default;
    explicit CControlPid(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    double m_k1 = 1.0;              // "K1比例增益："
    double m_k2 = 0.0;              // "K2积分时间(分)："
    double m_k3 = 0.0;              // "K3微分时间(分)："
    double m_derivativeGain = 1.0;  // "微分增益："
    double m_pvGain = 1.0;          // "PV增益："
    double m_pvBias = 0.0;          // "PV偏置："
    double m_spGain = 1.0;          // "SP增益："
    double m_spBias = 0.0;          // "SP偏置："
    double m_outputRangeHigh = 100.0; // "输出量程上限："
    double m_outputRangeLow = 0.0;  // "输出量程下限："
    double m_outputHigh = 100.0;    // "输出上限："
    double m_outputLow = 0.0;       // "输出下限："
    double m_deviationAlarm = 20.0; // "偏差报警限："
    double m_outputRate = 5.0;      // "输出变化率："
    int m_action = 1;               // "动作方向：" 0 正作用, 1 反作用 (stored as a word)
    int m_outputMode = 0;           // "输出方式：" 0 位置式, 1 增量式 (stored as a word)

protected:
    // Stored record: 14 doubles, two words, four point numbers, four tags.
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: 14 doubles, action and mode as int32, four point numbers.
    void ExchangeRunParams(CArchive& ar) override;

private:
    void ExchangeReals(CArchive& ar);
};

} // namespace dcs::diagram
