/*
 * Gives the block its DELAYOFF type code and title; CTimeDelayBlock exchanges the delay time and
 * draws the pins.
 */
#include "diagram/blocks/sources/time_delay_off.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeDelayOff)

CTimeDelayOff::CTimeDelayOff(const CRect& rect) : CTimeDelayBlock(rect) { InitBlock(runfile::TypeCode::DELAYOFF, 1); }

void CTimeDelayOff::DrawFace(const BlockFace& face) const { DrawTitledFace(face, "DELAYOFF", {4, 6}); }

} // namespace dcs::diagram
