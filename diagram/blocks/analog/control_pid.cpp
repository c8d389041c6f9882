/*
 * Sets up, stores and draws the block; two archive records share the real parameters but differ in
 * what follows.
 */
#include "diagram/blocks/analog/control_pid.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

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
    // Order is the stored layout of both records, so a change here alters both.
    ar.ExchangeAll(m_k1, m_k2, m_k3, m_derivativeGain, m_pvGain, m_pvBias, m_spGain, m_spBias,
                   m_outputRangeHigh, m_outputRangeLow, m_outputHigh, m_outputLow, m_deviationAlarm,
                   m_outputRate);
}

void CControlPid::ExchangeParams(CArchive& ar)
{
    ExchangeReals(ar);
    // These two go through ExchangeWord here but ExchangeAll in the run record, so the layouts
    // must not be mixed.
    ExchangeWord(ar, m_action);
    ExchangeWord(ar, m_outputMode);
    ar.ExchangeAll(m_pvPoint, m_spPoint, m_aoPoint, m_doPoint);
    ar.ExchangeAll(m_pvTag, m_spTag, m_aoTag, m_doTag);
}

void CControlPid::ExchangeRunParams(CArchive& ar)
{
    ExchangeReals(ar);
    // The points are kept, but the tags are left out.
    ar.ExchangeAll(m_action, m_outputMode, m_pvPoint, m_spPoint, m_aoPoint, m_doPoint);
}

void CControlPid::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.SelectBlockBrushAndPen();
    f.Text(23, 43, 15, "PID");
    f.Texts(10, {{5, 6, "PV"}, {5, 16, "SP"}, {5, 26, "FF"}, {5, 36, "TR"}, {5, 46, "KKP"}, {5, 56, "KTI"},
                 {5, 66, "KTD"}, {5, 76, "PIDDB"}, {5, 86, "STR"}, {42, 25, "AO"}, {42, 56, "DO"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
