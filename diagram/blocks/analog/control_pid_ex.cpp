#include "diagram/blocks/analog/control_pid_ex.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlPidEx)

CControlPidEx::CControlPidEx(const CRect& rect) : CAnalogBlock(rect)
{
    InitBlock(runfile::TypeCode::PIDEX, 2); // STR, IL and DL start at 1
    // PV, SP, FF, TR; KKP, KTI, KTD, KKD; PIDDB.
    m_aiValues = {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 0.0};
}

void CControlPidEx::ExchangeReals(CArchive& ar)
{
    ar.ExchangeAll(m_k1, m_k2, m_k3, m_derivativeGain, m_pvGain, m_pvBias, m_spGain, m_spBias, m_outputHigh,
                   m_outputLow, m_deviationAlarm, m_outputRate);
}

void CControlPidEx::ExchangeParams(CArchive& ar)
{
    ExchangeReals(ar);
    ExchangeWord(ar, m_action);
    ExchangeWord(ar, m_outputMode);
}

void CControlPidEx::ExchangeRunParams(CArchive& ar)
{
    ExchangeReals(ar);
    ar.ExchangeAll(m_action, m_outputMode);
}

} // namespace dcs::diagram
