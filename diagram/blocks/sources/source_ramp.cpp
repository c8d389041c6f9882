/*
 * Sets up the ramp source, exchanges its parameters and draws a picture that scales.
 */
#include "diagram/blocks/sources/source_ramp.h"

#include "diagram/blocks/sources/source_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceRamp)

CSourceRamp::CSourceRamp(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::RAMP, 1);
}

// Start time precedes slope here, unlike the member declarations; records depend on this order.
void CSourceRamp::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_startTime, m_slope, m_initialValue); }

void CSourceRamp::DrawFace(const BlockFace& face) const
{
    DrawScaledAxes(face);
    DrawScaledRamp(face);
}

} // namespace dcs::diagram
