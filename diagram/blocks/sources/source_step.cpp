/*
 * Sets up the step source, moves its three fields through the archive in one order for every
 * record, and draws a face that stretches with the block, whatever the field values.
 */
#include "diagram/blocks/sources/source_step.h"

#include "diagram/blocks/sources/source_faces.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceStep)

CSourceStep::CSourceStep(const CRect& rect) : CTemplateBlock(rect)
{
    InitBlock(runfile::TypeCode::STEP, 1);
}

void CSourceStep::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_startTime, m_stepValue, m_initialValue); }

void CSourceStep::DrawFace(const BlockFace& face) const
{
    DrawScaledAxes(face);
    DrawScaledStep(face);
}

} // namespace dcs::diagram
