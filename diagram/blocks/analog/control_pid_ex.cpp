/*
 * Builds, stores and draws the PIDEX block. One helper moves the twelve real parameters for both
 * records, so the stored and the run record differ only in how the two selectors behind them are
 * written. Drawing lays the title and pin names over the common block drawing.
 */
#include "diagram/blocks/analog/control_pid_ex.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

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
    // The argument order is the record layout; moving one would make records already written load
    // into the wrong members.
    ar.ExchangeAll(m_k1, m_k2, m_k3, m_derivativeGain, m_pvGain, m_pvBias, m_spGain, m_spBias, m_outputHigh,
                   m_outputLow, m_deviationAlarm, m_outputRate);
}

void CControlPidEx::ExchangeParams(CArchive& ar)
{
    ExchangeReals(ar);
    // Both selectors go through the word form here, while the run record takes them as plain ints.
    ExchangeWord(ar, m_action);
    ExchangeWord(ar, m_outputMode);
}

void CControlPidEx::ExchangeRunParams(CArchive& ar)
{
    ExchangeReals(ar);
    ar.ExchangeAll(m_action, m_outputMode);
}

void CControlPidEx::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.SelectBlockBrushAndPen();
    f.Texts(15, {{23, 53, "PID"}, {23, 63, "-EX"}});
    f.Texts(10, {{5, 6, "PV"}, {5, 16, "SP"}, {5, 26, "FF"}, {5, 36, "TR"}, {5, 46, "KKP"}, {5, 56, "KTI"},
                 {5, 66, "KTD"}, {5, 76, "KKD"}, {5, 86, "PIDDB"}, {5, 96, "STR"}, {5, 106, "IL"}, {5, 116, "DL"},
                 {42, 35, "AO"}, {42, 76, "DO"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
