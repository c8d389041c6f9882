// The settings that the two transmitter integration blocks share, with the one body that stores,
// writes into the run record and sends them (the same 32 bytes everywhere).
#pragma once

#include "platform/archive/archive.h"

namespace dcs::diagram {

struct SenintSettings {
    int m_workMode = 0;          // "工作方式：" 0 自动, 1 PV1, 2 PV2 (3 PV3)
    int m_autoOutputMode = 0;    // "自动时输出方式："
    double m_alarmDeviation = 0; // "报警偏差："
    double m_alarmDeadband = 0;  // "偏差报警死区："
    double m_safeOutput = 0;     // "输出安全值："

    void ExchangeSettings(CArchive& ar)
    {
        ar.ExchangeAll(m_workMode, m_autoOutputMode, m_alarmDeviation, m_alarmDeadband, m_safeOutput);
    }
};

} // namespace dcs::diagram
