/*
 * Gives the block its DELAYON type code and title, leaving the delay time and pin names to
 * CTimeDelayBlock.
 */
#include "diagram/blocks/sources/time_delay_on.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeDelayOn)

CTimeDelayOn::CTimeDelayOn(const CRect& rect) : CTimeDelayBlock(rect) { InitBlock(runfile::TypeCode::DELAYON, 1); }

void CTimeDelayOn::DrawFace(const BlockFace& face) const { DrawTitledFace(face, "DELAYON", {6, 6}); }

} // namespace dcs::diagram
