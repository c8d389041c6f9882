/*
 * Builds, stores and draws the SNC block. Both records begin with the same eight reals from one
 * helper and then part ways over the point bindings.
 */
#include "diagram/blocks/analog/control_snc.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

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
    // Number and tag alternate for PV, SP, AO and DO, while the run record carries the four
    // numbers alone. Reading one layout as the other would take tag bytes for numbers.
    ar.ExchangeAll(m_pvPoint, m_pvTag, m_spPoint, m_spTag, m_aoPoint, m_aoTag, m_doPoint, m_doTag);
}

void CControlSnc::ExchangeRunParams(CArchive& ar)
{
    ExchangeReals(ar);
    ar.ExchangeAll(m_pvPoint, m_spPoint, m_aoPoint, m_doPoint);
}

void CControlSnc::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.SelectBlockBrushAndPen();
    f.Texts(10, {{5, 10, "PV"}, {5, 25, "SP"}, {5, 40, "TR"}, {5, 55, "STR"}, {43, 21, "AO"}, {43, 46, "DO"}});
    f.Text(18, 30, 15, "SNC");
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
