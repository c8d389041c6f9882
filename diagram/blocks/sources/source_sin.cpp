/*
 * Sets up the sine source, draws its face and moves its four fields through the archive in two
 * different orders. The argument order of each ExchangeAll call is the byte layout, so reordering
 * either call breaks the records that use it.
 */
#include "diagram/blocks/sources/source_sin.h"

#include "diagram/blocks/sources/source_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceSin)

CSourceSin::CSourceSin(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::SINSIG, 1);
}

void CSourceSin::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_startTime, m_amplitude, m_frequency, m_phase); }

void CSourceSin::ExchangeRunParams(CArchive& ar) { ar.ExchangeAll(m_amplitude, m_frequency, m_phase, m_startTime); }

void CSourceSin::DrawFace(const BlockFace& face) const
{
    DrawSineWave(face);
}

} // namespace dcs::diagram
