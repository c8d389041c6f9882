#include "diagram/blocks/analog/control_snc.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlSnc)

CControlSnc::CControlSnc(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::SNC, 2); }

void CControlSnc::ExchangeReals(CArchive& ar)
{
    ar.ExchangeAll(m_learningRate, m_initialGain, m_gainCorrection, m_deadBand, m_outputHigh, m_outputLow,
                   m_deviationAlarm, m_outputRate);
}

void CControlSnc::ExchangeParams(CArchive& ar)
{
    ExchangeReals(ar);
    ar.ExchangeAll(m_pvPoint, m_pvTag, m_spPoint, m_spTag, m_aoPoint, m_aoTag, m_doPoint, m_doTag);
}

void CControlSnc::ExchangeRunParams(CArchive& ar)
{
    ExchangeReals(ar);
    ar.ExchangeAll(m_pvPoint, m_spPoint, m_aoPoint, m_doPoint);
}

} // namespace dcs::diagram
