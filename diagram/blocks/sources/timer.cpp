/*
 * Sets the TIMER type code and draws two inputs and two outputs around the mode symbol that
 * CTimerBlock supplies.
 */
#include "diagram/blocks/sources/timer.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimer)

CTimer::CTimer(const CRect& rect) : CTimerBlock(rect) { InitBlock(runfile::TypeCode::TIMER, 1); }

void CTimer::DrawFace(const BlockFace& face) const
{
    DrawModeText(face, 16);
    face.Text(8, {5, 11}, "SET");
    face.Text(8, {5, 27}, "RS");
    face.Text(8, {45, 11}, "AO");
    face.Text(8, {45, 27}, "DO");
}

} // namespace dcs::diagram
