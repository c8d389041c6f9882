#include "diagram/blocks/analog/control_pid.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlPid)

CControlPid::CControlPid(const CRect& rect) : CAnalogBlock(rect)
{
    InitBlock(runfile::TypeCode::PID, 2);
    // PV, SP, FF, TR; the gain inputs KKP, KTI, KTD; the dead band PIDDB.
    m_aiValues = {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 0.0};
}

void CControlPid::ExchangeReals(CArchive& ar)
{
    ar.ExchangeAll(m_k1, m_k2, m_k3, m_derivativeGain, m_pvGain, m_pvBias, m_spGain, m_spBias,
                   m_outputRangeHigh, m_outputRangeLow, m_outputHigh, m_outputLow, m_deviationAlarm,
                   m_outputRate);
}

void CControlPid::ExchangeParams(CArchive& ar)
{
    ExchangeReals(ar);
    ExchangeWord(ar, m_action);
    ExchangeWord(ar, m_outputMode);
    ar.ExchangeAll(m_pvPoint, m_spPoint, m_aoPoint, m_doPoint);
    ar.ExchangeAll(m_pvTag, m_spTag, m_aoTag, m_doTag);
}

void CControlPid::ExchangeRunParams(CArchive& ar)
{
    ExchangeReals(ar);
    ar.ExchangeAll(m_action, m_outputMode, m_pvPoint, m_spPoint, m_aoPoint, m_doPoint);
}

} // namespace dcs::diagram
