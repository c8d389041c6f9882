/*
 * Gives the block its PULSE type code and title, while CTimeDelayBlock handles the record and pin
 * names.
 */
#include "diagram/blocks/sources/time_pulse.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimePulse)

CTimePulse::CTimePulse(const CRect& rect) : CTimeDelayBlock(rect) { InitBlock(runfile::TypeCode::PULSE, 1); }

void CTimePulse::DrawFace(const BlockFace& face) const { DrawTitledFace(face, "PULSE", {11, 16}); }

} // namespace dcs::diagram
