// CControlPidEx: PID优化模块 (type 99). The PID block with an extra derivative-action input and
// the blocking inputs IL and DL, without output range and point bindings. Its stored record is
// also its record in the faceplate file.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CControlPidEx : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CControlPidEx)
public:
    CControlPidEx() = default;
    explicit CControlPidEx(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    double m_k1 = 1.0;              // "K1比例增益："
    double m_k2 = 0.0;              // "K2积分时间(分)："
    double m_k3 = 0.0;              // "K3微分时间(分)："
    double m_derivativeGain = 1.0;  // "微分增益："
    double m_pvGain = 1.0;          // "PV增益："
    double m_pvBias = 0.0;          // "PV偏置："
    double m_spGain = 1.0;          // "SP增益："
    double m_spBias = 0.0;          // "SP偏置："
    double m_outputHigh = 100.0;    // "输出上限："
    double m_outputLow = 0.0;       // "输出下限："
    double m_deviationAlarm = 20.0; // "偏差报警限："
    double m_outputRate = 5.0;      // "输出变化率："
    int m_action = 1;               // "动作方向：" 0 正作用, 1 反作用 (stored as a word)
    int m_outputMode = 0;           // "输出方式：" 0 位置式, 1 增量式 (stored as a word)

protected:
    // Stored record: 12 doubles and two words.
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: 12 doubles, action and mode as int32.
    void ExchangeRunParams(CArchive& ar) override;

private:
    void ExchangeReals(CArchive& ar);
};

} // namespace dcs::diagram
