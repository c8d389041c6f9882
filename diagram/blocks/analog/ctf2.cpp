/*
 * Stores, copies and draws the CTF2 block; both records hold the same four parameters in the same
 * order, with the order n as a word in the stored one and an int in the run record.
 */
#include "diagram/blocks/analog/ctf2.h"
#include "diagram/blocks/analog/ctf_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CCtf2)

CCtf2::CCtf2(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::CTF2, 2); }

void CCtf2::ExchangeParams(CArchive& ar)
{
    ar.ExchangeAll(m_gain, m_timeConstant);
    ExchangeWord(ar, m_order);
    ar.Exchange(m_initialOutput);
}

void CCtf2::ExchangeRunParams(CArchive& ar) { ar.ExchangeAll(m_gain, m_timeConstant, m_order, m_initialOutput); }

void CCtf2::CopyParamsTo(CQvRect& to) const
{
    // Unchecked cast: the target must be a CCtf2.
    auto& copy = static_cast<CCtf2&>(to);
    copy.m_gain = m_gain;
    copy.m_timeConstant = m_timeConstant;
    copy.m_order = m_order;
    copy.m_initialOutput = m_initialOutput;
}

void CCtf2::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    DrawCtf2Face(dc, *this, m_order);
}

} // namespace dcs::diagram
